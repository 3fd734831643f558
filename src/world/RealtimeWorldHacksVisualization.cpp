/*
 * Turns a text feed of hacks into delays and coordinates, then plays that list in a loop by
 * spawning pooled arcs. The first component's frame waits for the scene, asks for the feed, and
 * from then on counts down to the next arc. Each arc's own frame moves it over the sphere and
 * gives it back to the pool after its flight and its trail's time.
 */
#include "world/RealtimeWorldHacksVisualization.h"

#include <algorithm>
#include <cmath>

#include "core/util/DelimitedText.h"
#include "core/util/MyMath.h"
#include "platform/core/Random.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {

constexpr float thousandths = 1000;
constexpr float zeroLength = 0.00001f;

// Turns the direction along the great circle and blends the length linearly; a straight mix would
// cut through the globe. From (1, 0, 0) to (0, 1, 0) at t = 0.5 both weights are sin 45 / sin 90 =
// 0.707, which gives (0.707, 0.707, 0), again of length 1.
glm::vec3 slerp(glm::vec3 a, glm::vec3 b, float t) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la <= zeroLength || lb <= zeroLength) return glm::mix(a, b, t);
    const glm::vec3 na = a / la, nb = b / lb;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float angle = std::acos(std::clamp(glm::dot(na, nb), -1.f, 1.f));
    const float length = la + (lb - la) * t;
    if (angle < 1e-4f) return glm::normalize(glm::mix(na, nb, t)) * length;
    const float s = std::sin(angle);
    return (na * std::sin((1 - t) * angle) / s + nb * std::sin(t * angle) / s) * length;
}

} // namespace

void RealtimeWorldHacksVisualization::onCreate() {
    if (!Pools::hasTemplate(poolName) && worldHackVisualizationTemplate)
        Pools::registerTemplate(poolName, worldHackVisualizationTemplate);
}

void RealtimeWorldHacksVisualization::LoadWorldHacks(std::optional<std::string> feed) {
    if (loadingFreshHacks) return;
    loadingFreshHacks = true;
    if (!feed) {
        Ref<RealtimeWorldHacksVisualization> self(this);
        NetRequest::NetRequest_getWorldHacks(
            [self](const std::string& res, const NetRequestException* exc, const std::any&) {
                if (self) self->ProcessNetResult_getWorldHacks(res, exc);
            });
        return;
    }
    ReadFeed(*feed);
    visualizationReady = true;
}

void RealtimeWorldHacksVisualization::ProcessNetResult_getWorldHacks(const std::string& res,
                                                                     const NetRequestException* exc) {
    if (exc) return;
    ReadFeed(res);
}

void RealtimeWorldHacksVisualization::ReadFeed(const std::string& feed) {
    const std::vector<std::string> records = Delimited::split(feed, ';');
    worldHacks.clear();
    double sum = 0;
    std::optional<int64_t> previous;
    // Reads from the last record to the first, each delay being the time since the record read
    // before: the times 130;110;100 give the delays 0, 10 and 20 in playing order.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (it->empty()) continue;
        const DelimitedText f(*it, ',', "hacks feed");
        const int64_t time = f.longOr(0, 0);
        const float delay = previous ? static_cast<float>(time - *previous) : 0.f;
        previous = time;
        worldHacks.emplace_back(delay, glm::vec2(f.floatOr(1, 0) / thousandths, f.floatOr(2, 0) / thousandths),
                                glm::vec2(f.floatOr(3, 0) / thousandths, f.floatOr(4, 0) / thousandths));
        sum += delay;
    }
    // The first hack's 0 counts in the mean. Delays of 0, 10 and 20 have the mean 10; at 4 attacks
    // per second they become 0, 0.25 and 0.5 seconds, which average 0.25.
    const float mean = worldHacks.empty() ? 0.f : static_cast<float>(sum / static_cast<double>(worldHacks.size()));
    // Hacks that all share one time (or a single hack) have no rhythm of their own: they keep the mean rate.
    for (auto& hack : worldHacks)
        hack.item1 = mean > 0 ? hack.item1 * (1 / attacksPerSecond) / mean : 1 / attacksPerSecond;
    nextWorldHackToVisualize = 0;
    loadingFreshHacks = false;
}

void RealtimeWorldHacksVisualization::frame() {
    if (visualizationReady) {
        if (worldHacks.empty()) return;
        timeToNextHack -= static_cast<float>(Engine::deltaTime());
        if (timeToNextHack <= 0) ShowCurrentHack();
        return;
    }
    if (SceneInfo::actSceneReady) {
        LoadWorldHacks(std::nullopt);
        // Set without waiting for the answer, so that the feed is asked for once; until it arrives
        // the empty list keeps the branch above idle.
        visualizationReady = true;
    }
}

void RealtimeWorldHacksVisualization::ShowCurrentHack() {
    if (nextWorldHackToVisualize >= static_cast<int>(worldHacks.size())) {
        nextWorldHackToVisualize = 0;
        timeToNextHack = restartDelay;
        return;
    }
    const auto& hack = worldHacks[static_cast<size_t>(nextWorldHackToVisualize)];
    const glm::vec3 p = MyMath::PolarTo3DCoords(hack.item2, globeRadius);
    const glm::vec3 q = MyMath::PolarTo3DCoords(hack.item3, globeRadius);
    if (Pools::hasTemplate(poolName)) {
        SceneObject& o = Pools::spawn(poolName, p);
        if (auto* arc = o.getComponent<WorldHackVisualization>()) {
            arc->globeRadius = globeRadius;
            arc->poolName = poolName;
            arc->SetEndpoints(p, q);
        }
    }
    ++nextWorldHackToVisualize;
    if (nextWorldHackToVisualize >= static_cast<int>(worldHacks.size())) {
        nextWorldHackToVisualize = 0;
        // The wait before the loop restarts is the last hack's own delay, since the first one's is
        // 0 when the gaps differ.
        timeToNextHack = worldHacks.back().item1;
    } else {
        timeToNextHack = worldHacks[static_cast<size_t>(nextWorldHackToVisualize)].item1;
    }
}

void WorldHackVisualization::SetEndpoints(glm::vec3 attacker, glm::vec3 defender) {
    attackerPos = attacker;
    defenderPos = defender;
    maxAltitude = Random::range(altitudeRange.x, altitudeRange.y);
    // A pooled arc's trail would otherwise run on from the end of its last flight.
    if (trailRenderer) trailRenderer->clear();
}

void WorldHackVisualization::onEnable() {
    timeSpawned = Engine::time();
}

void WorldHackVisualization::frame() {
    const float age = static_cast<float>(Engine::time() - timeSpawned);
    const float trail = trailRenderer ? trailRenderer->time() : 0.f;
    // The arc outlives its flight by the trail's time, so that the trail can run out behind it.
    if (age > totalLifetime + trail) {
        Pools::despawn(object());
        return;
    }
    const float t = std::clamp(speedOverTime.evaluate(age / totalLifetime), 0.f, 1.f);
    const float a = std::clamp(altitudeProgression.evaluate(t), 0.f, 1.f);
    const glm::vec3 v = slerp(attackerPos, defenderPos, t);
    // Height in globe radii: with maxAltitude 1.2 and a = 0.5 it is 1.1, or about 9.76 units at a
    // radius of 8.875.
    const float height = 1 + (maxAltitude - 1) * a;
    const float l = glm::length(v);
    object().setPosition(l <= zeroLength ? glm::vec3(0) : v / l * height * globeRadius);
}

} // namespace zq
