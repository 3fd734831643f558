#pragma once
// Recent hacks between players as arcs that fly over the globe from the attacker's headquarters to the
// defender's, one after the other in an endless loop, at a steady mean rate whose rhythm follows the real gaps
// between the hacks. The arcs are pooled.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/protocol/NetRequest.h"
#include "core/util/Tuples.h"
#include "platform/scene/Component.h"
#include "platform/scene/Curve.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace zq {

class TrailRenderer;

class RealtimeWorldHacksVisualization : public Component {
public:
    static constexpr const char* poolName = "worldHacksVisualization";

    Engine::Template worldHackVisualizationTemplate;
    float globeRadius = 8.875f;
    bool visualizationReady = false;
    bool loadingFreshHacks = false;
    int nextWorldHackToVisualize = 0;
    // Per hack: the delay before it in seconds, the attacker's and the defender's (longitude, latitude).
    std::vector<Triplet<float, glm::vec2, glm::vec2>> worldHacks;
    float timeToNextHack = 0;
    float attacksPerSecond = 4;

    // With a feed text it is read at once; without one the feed is asked of the server.
    void LoadWorldHacks(std::optional<std::string> feed);
    void ProcessNetResult_getWorldHacks(const std::string& res, const NetRequestException* exc);
    void ShowCurrentHack();

    // Seconds before the loop starts again after a feed whose hacks all share one time.
    static constexpr float restartDelay = 0.4f;

protected:
    void onCreate() override;
    void frame() override;

private:
    void ReadFeed(const std::string& feed);
};

class WorldHackVisualization : public Component {
public:
    float totalLifetime = 1.5f;
    Curve speedOverTime = Curve::linear(0, 0, 1, 1);
    // Peak height in globe radii.
    glm::vec2 altitudeRange{1.1f, 1.35f};
    // Height over the flight: 0 on the surface, 1 at the peak.
    Curve altitudeProgression = Curve::constant(0);
    Ref<TrailRenderer> trailRenderer;
    glm::vec3 attackerPos{0}, defenderPos{0};
    float maxAltitude = 1.1f;
    std::string poolName;
    double timeSpawned = 0;
    float globeRadius = 8.875f;

    void SetEndpoints(glm::vec3 attacker, glm::vec3 defender);

protected:
    void onEnable() override;
    void frame() override;
};

} // namespace zq
