// The force-directed layout: nodes repel each other, edges are springs of a preferred length, every node is pulled
// towards the origin and the plane y = 0. It moves the targets (relaxPos) and eases the shown positions to them.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "administration/NetAdministrationControls.h"
#include "devtools/TrailerRecorderControls.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {
// Below this distance a pair or a node exerts no force.
constexpr float minDistance = 0.00001f;
// Scale of the repulsion relative to repelGuideDist.
constexpr float repelScale = 4;
// Nodes lying on exactly the same point exert no force on each other. This push moves the first
// one away, so the next step has a distance and a direction to work with.
const glm::vec3 seedForce{0.1f, 0.1f, 0.1f};

// Returns a zero vector for a tiny length; dividing by 0 would put NaN into the positions.
glm::vec3 dir(glm::vec3 v, float d) {
    return d > minDistance ? v / d : glm::vec3(0);
}
} // namespace

void NetNodeManager::fixedStep() {
    if (!SceneTypeMethods::PureFight(SceneInfo::GetSceneType())) RelaxNetwork(static_cast<float>(Engine::deltaTime()));
}

void NetNodeManager::PreRelaxNetwork() {
    NetNodeManager& manager = CheckInstance();
    for (int i = 0; i < kPreRelaxSteps; ++i)
        manager.RelaxNetwork(static_cast<float>(Engine::deltaTime()));
}

// Runs the layout ahead but puts the shown positions back, so the nodes glide to the settled
// targets over the following steps. PreRelaxNetwork leaves them moved.
void NetNodeManager::SettleAhead() {
    if (SceneTypeMethods::PureFight(SceneInfo::GetSceneType())) return;
    NetNodeManager& manager = CheckInstance();
    // Holds references, because a node may go away while the steps run.
    std::vector<std::pair<Ref<NetNode>, glm::vec3>> shown;
    for (auto& n : allNodes)
        if (n) shown.emplace_back(n, n->object().position());
    const auto step = static_cast<float>(SceneInfo::defaultFixedDeltaTime);
    for (int i = 0; i < kPreRelaxSteps; ++i)
        manager.RelaxNetwork(step);
    for (auto& [node, at] : shown)
        if (node) node->object().setPosition(at);
}

void NetNodeManager::RelaxNetwork(float dt) {
    // During playback no forces are worked out: nodes are only eased, at half the usual rate,
    // towards the targets they already have.
    if (SceneInfo::GetSceneType() == SceneType::Trailer &&
        TrailerRecorderControls::trailerMode_() == TrailerRecorderControls::TrailerMode::Playback) {
        float ease = std::clamp(posToRelaxPosLerpKoef * 0.5f, 0.0f, 1.0f);
        for (auto& n : allNodes) {
            if (!n) continue;
            glm::vec3 shown = n->object().position();
            n->object().setPosition(shown + (n->relaxPos - shown) * ease);
        }
        return;
    }
    // The passes below dereference the entries without a test.
    std::erase_if(allNodes, [](const Ref<NetNode>& n) { return !n; });
    for (auto& n : allNodes)
        n->moveForce = glm::vec3(0);
    if (allNodes.empty()) return;
    allNodes.front()->moveForce = seedForce;

    // Each ordered pair is visited and only b is pushed, so a gets its share when the roles swap.
    // The work grows with the square of the count: 50 nodes make 2450 pairs.
    for (auto& a : allNodes)
        for (auto& b : allNodes) {
            if (a == b) continue;
            glm::vec3 v = b->relaxPos - a->relaxPos;
            float d = glm::length(v);
            if (d <= minDistance) continue;
            // The base is 1 at four times repelGuideDist and 2 at half that distance, where the
            // force is 2 to the power repelPower.
            b->moveForce += dir(v, d) * std::pow(repelScale * repelGuideDist / d, repelPower);
        }

    // The finger's world point at the depth of the origin, while a node is dragged.
    std::optional<glm::vec3> fingerPoint;
    Camera* camera = Camera::main();
    if (NetAdministrationControls::draggedNetNode && NetAdministrationControls::connectionCreatingDragTouch && camera) {
        glm::vec2 screen = NetAdministrationControls::connectionCreatingDragTouch->position;
        float depth = glm::length(camera->object().position());
        fingerPoint = camera->screenToWorldPoint(glm::vec3(screen, depth));
    }
    for (auto& ref : allNodes) {
        NetNode& n = *ref;
        for (auto& mref : n.neighbors) {
            NetNode* m = mref.get();
            if (!m) continue;
            glm::vec3 v = m->relaxPos - n.relaxPos;
            float d = glm::length(v);
            // The strength depends on how far the edge is from its preferred length, and the
            // branch below picks pull or push. The other end gets its share in its own turn, as
            // neighbour lists are symmetric.
            float f = std::pow(std::fabs(d - attractGuideDist) * attractPower, attractPower);
            if (d > attractGuideDist)
                n.moveForce += dir(v, d) * f;
            else
                n.moveForce -= dir(v, d) * f;
        }
        n.moveForce.y += -0.5f * flatness * n.relaxPos.y;
        glm::vec3 toOrigin = -n.relaxPos;
        // This pull has the same strength at any distance, unlike the one towards the plane, which
        // grows with height.
        n.moveForce += dir(toOrigin, glm::length(toOrigin)) * compactness;
        if (fingerPoint && NetAdministrationControls::draggedNetNode.get() == &n) {
            glm::vec3 v = *fingerPoint - n.relaxPos;
            float d = glm::length(v);
            if (d > attractGuideDist)
                n.moveForce += dir(v, d) * std::pow((d - attractGuideDist) * attractPower, dragPower);
        }
    }

    float lerp = std::clamp(posToRelaxPosLerpKoef, 0.0f, 1.0f);
    for (auto& ref : allNodes) {
        NetNode& n = *ref;
        // A kinematic node still pushes and pulls others but is not moved itself.
        if (n.isKinematic) continue;
        float& t = n.moveTemperature;
        // A force against the last movement means the node overshot, so its damping factor is
        // halved. Otherwise it grows by at most dt: 0.4 with a dt of 0.02 becomes 0.42. The 0.001
        // lets it leave 0.
        if (glm::dot(n.moveForce, n.relaxPos - n.prevRelaxPos) < 0)
            t *= 0.5f;
        else
            t = std::min(1.0f, t + std::min(0.5f * t + 0.001f, dt));
        glm::vec3 s = n.moveForce * dt;
        float len = glm::length(s);
        float maxLen = maxNodeSpeed * dt;
        // Shortens the step but keeps its direction: at a speed limit of 10 and a dt of 0.02, a
        // step of 0.5 becomes 0.2.
        if (len > maxLen && len > 0) s *= maxLen / len;
        n.prevRelaxPos = n.relaxPos;
        // From here moveForce holds the step taken, before the position limits, and no longer a
        // force.
        n.moveForce = s * t;
        n.relaxPos = glm::clamp(n.relaxPos + s * t, limitNodesPos_Low, limitNodesPos_High);
        glm::vec3 shown = n.object().position();
        n.object().setPosition(shown + (n.relaxPos - shown) * lerp);
    }
}

} // namespace zq
