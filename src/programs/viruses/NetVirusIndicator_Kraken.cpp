/*
 * Moves a tentacle on two separate clocks. The fight step drives stretchFUpdatePhase toward 0 or
 * 1, while the drawn line advances its own widths and stretch by frame time, at the same speed.
 * The line holds the simulation object weakly and reads the nodes, strength and connection count
 * through it, so it skips its frame when the tentacle or one of its pointers is gone.
 * SetAssociatedKraken has to come before stepping toward a target, because the speed is read from
 * the Kraken unchecked.
 */
#include "programs/viruses/NetVirusIndicator_Kraken.h"

#include <algorithm>
#include <vector>

#include "core/util/MyMath.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/scene/SceneObject.h"
#include "programs/viruses/NetVirus_Kraken.h"
#include "programs/viruses/ProgramVisuals.h"

namespace zq {

namespace {
// Share of the distance at which a core's tentacle rests once its target has fallen and holds no
// Kraken.
constexpr float kCoreTentacleRest = 0.35f;
constexpr float kJoinedStretch = 0.95f;
constexpr float kCoreWidthPerConnection = 1.5f;
constexpr float kDegenerate = 1e-10f;
constexpr float kOffsetPerStrength = 0.2f;

// Steps by at most maxDelta and stops at the goal: from 0.9 toward 1 with a step of 0.3 the result
// is 1.
float MoveToward(float value, float goal, float maxDelta) {
    if (value < goal) return std::min(goal, value + maxDelta);
    return std::max(goal, value - maxDelta);
}

bool IsAttacker(const NetNode& node) {
    return node.fightCtrl->affiliation == FightAffiliation::Attacker;
}

bool IsCore(const NetNode* node) {
    return node && node->nodeType() == NetNodeType::Core;
}
} // namespace

void NetVirusIndicator_Kraken::SetAssociatedKraken(NetVirus_Kraken& associatedKraken, NetNode* associatedNode,
                                                   NetNode* target) {
    krak = &associatedKraken;
    sourceN = associatedNode;
    targetN = target;
}

float NetVirusIndicator_Kraken::stretchSpeed_() const {
    return 1.0f / krak->delay();
}

int NetVirusIndicator_Kraken::krakenStrength() const {
    return krak ? krak->krakenStrength() : 0;
}

int NetVirusIndicator_Kraken::linkedConnectionsCount() const {
    return krak ? static_cast<int>(krak->linkedConnections.size()) : 0;
}

void NetVirusIndicator_Kraken::FUpdate(float deltaTime) {
    float goal = 0;
    // From a core the tentacle reaches out only until the attacker holds the target; from other
    // nodes it stays out after the capture. Without a target it draws back.
    if (targetN) goal = (!IsCore(sourceN) || !IsAttacker(*targetN)) ? 1.0f : 0.0f;
    if (goal > stretchFUpdatePhase) {
        stretchFUpdatePhase += stretchSpeed_() * deltaTime;
    } else if (goal < stretchFUpdatePhase) {
        stretchFUpdatePhase -= stretchSpeed_() * deltaTime;
    }
    // With a delay of 2 seconds, a step of 0.1 moves the phase by 0.05. An overshoot to 1.03 is
    // cut back to 1, so the next step finds the phase at its goal and leaves it there.
    stretchFUpdatePhase = std::clamp(stretchFUpdatePhase, 0.0f, 1.0f);
}

void KrakenTentacleLine::frame() {
    auto sim = tentacle.lock();
    if (!sim || !sim->krak || !sim->targetN || !sim->sourceN) return;
    auto* line = object().getComponent<LineRenderer>();
    if (!line) return;
    const float dt = static_cast<float>(Engine::deltaTime());
    const float s = sim->stretchSpeed_() * dt;
    const NetNode& target = *sim->targetN;
    const glm::vec3 source = ProgramVisuals::NodePosition(*sim->sourceN);
    const glm::vec3 targetPos = ProgramVisuals::NodePosition(target);
    // The material's texture, shifted by a fifth per unit, shows the Kraken's strength.
    if (const int strength = sim->krakenStrength(); strength != krakStrength) {
        // Strength 2 gives an offset of 1 - 0.4 = 0.6. The material is touched only when the
        // strength differs from the last one drawn.
        krakStrength = strength;
        if (auto material = line->material())
            material->setTextureOffset("_MainTex", {0, 1 - kOffsetPerStrength * static_cast<float>(krakStrength)});
    }
    startWidth = std::min(1.0f, startWidth + s);
    float widthStart, widthEnd;
    if (!IsCore(sim->sourceN)) {
        // The tip widens only when the target has fallen and the drawn line has nearly arrived;
        // otherwise it narrows back to a point.
        const bool joined = IsAttacker(target) && endStretch >= kJoinedStretch;
        endWidth = std::clamp(MoveToward(endWidth, joined ? 1.0f : 0.0f, s), 0.0f, 1.0f);
        const float w = baseWidth + bonusWidthPerTentacle * static_cast<float>(krakStrength);
        widthStart = startWidth * w;
        widthEnd = endWidth * w;
        if (endStretch < 1) endStretch = std::min(1.0f, endStretch + s);
    } else {
        // A core's width follows its linked connections, not the strength: with the default
        // widths, 2 connections give 1.2 + 0.2 * 2 * 1.5 = 1.8 at full startWidth.
        widthStart =
            startWidth * (baseWidth + bonusWidthPerTentacle * static_cast<float>(sim->linkedConnectionsCount()) *
                                          kCoreWidthPerConnection);
        widthEnd = 0;
        if (IsAttacker(target)) {
            endStretch = MoveToward(endStretch, sim->targetContainsKraken ? 0.0f : kCoreTentacleRest, s);
        } else {
            endStretch = std::min(1.0f, endStretch + s);
        }
    }
    const glm::vec3 end = source + (targetPos - source) * std::clamp(endStretch, 0.0f, 1.0f);
    const glm::vec3 d = end - source;
    // The wave swings at right angles to both the tentacle and the view toward its source. When
    // the camera is in line with the tentacle, or the tentacle has no length, the cross product is
    // close to zero and cannot be normalized, so the x axis is used.
    glm::vec3 side{1, 0, 0};
    const glm::vec3 across = glm::cross(ProgramVisuals::MainCameraPosition() - source, d);
    if (glm::dot(across, across) >= kDegenerate) side = glm::normalize(across);
    std::vector<glm::vec3> points;
    // At least two points, or the division by count - 1 below would be by zero.
    const int count = std::max(2, segmentation);
    const float time = static_cast<float>(Engine::time());
    for (int i = 0; i < count; ++i) {
        const float t = std::clamp(static_cast<float>(i) / static_cast<float>(count - 1), 0.0f, 1.0f);
        const float wave = amplit * MyMath::Sin(step * static_cast<float>(i) + time * speed);
        points.push_back(source + d * t + side * wave);
    }
    line->setUseWorldSpace(true);
    line->setPositions(std::move(points));
    line->setWidth(widthStart, widthEnd);
}

} // namespace zq
