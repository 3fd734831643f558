#include "network/visuals/NetEdgeVisualManager.h"

#include <algorithm>

#include "network/model/NetNode.h"
#include "platform/scene/Engine.h"

namespace zq {

namespace {
struct State {
    std::vector<NetEdgeVisualManager::Edge> edges;
    std::vector<NetEdgeVisualManager::Edge> highlighted;
    bool watching = false;
    bool inProgress = false;
    glm::vec3 inProgressFrom{0}, inProgressTo{0};
};
State& state() {
    static State s;
    if (!s.watching) {
        s.watching = true;
        Engine::sceneLoaded().connectForever([](const std::string&) {
            state().edges.clear();
            state().highlighted.clear();
        });
    }
    return s;
}
bool contains(const std::vector<NetEdgeVisualManager::Edge>& list, const NetEdgeVisualManager::Edge& e) {
    return std::find(list.begin(), list.end(), e) != list.end();
}
} // namespace

void NetEdgeVisualManager::RegisterEdge(NetNode& a, NetNode& b) {
    Edge e(&a, &b);
    if (!contains(state().edges, e)) state().edges.push_back(e);
}
void NetEdgeVisualManager::UnregisterEdge(NetNode& a, NetNode& b) {
    Edge e(&a, &b);
    std::erase(state().edges, e);
    std::erase(state().highlighted, e);
}
bool NetEdgeVisualManager::EdgeRegistered(NetNode& a, NetNode& b) {
    return contains(state().edges, Edge(&a, &b));
}
int NetEdgeVisualManager::registeredEdgeCount() {
    return static_cast<int>(state().edges.size());
}
void NetEdgeVisualManager::ShowEdgeHighlight(NetNode& a, NetNode& b, const Material*, float) {
    Edge e(&a, &b);
    if (!contains(state().highlighted, e)) state().highlighted.push_back(e);
}
void NetEdgeVisualManager::HideEdgeHighlight(NetNode& a, NetNode& b) {
    std::erase(state().highlighted, Edge(&a, &b));
}
bool NetEdgeVisualManager::EdgeHighlighted(NetNode& a, NetNode& b) {
    return contains(state().highlighted, Edge(&a, &b));
}
void NetEdgeVisualManager::HideAllEdgeHighlights() {
    state().highlighted.clear();
}
int NetEdgeVisualManager::highlightedEdgeCount() {
    return static_cast<int>(state().highlighted.size());
}
void NetEdgeVisualManager::ShowRadiusEdgesHighlights(NetNode& originNode, int radius, glm::vec4 color) {
    ShowRadiusEdgesHighlights(originNode, radius, color, color);
}
void NetEdgeVisualManager::ShowRadiusEdgesHighlights(NetNode& originNode, int radius, glm::vec4, glm::vec4) {
    // Breadth first from the node: an edge is within the radius when its nearer end is less than `radius` away.
    std::vector<NetNode*> ring{&originNode}, seen{&originNode};
    for (int hop = 0; hop < radius && !ring.empty(); ++hop) {
        std::vector<NetNode*> next;
        for (NetNode* n : ring)
            for (auto& m : n->neighbors) {
                if (!m) continue;
                ShowEdgeHighlight(*n, *m);
                if (std::find(seen.begin(), seen.end(), m.get()) == seen.end()) {
                    seen.push_back(m.get());
                    next.push_back(m.get());
                }
            }
        ring = std::move(next);
    }
}
void NetEdgeVisualManager::UpdateEdgeInProgress(glm::vec3 from, glm::vec3 to) {
    state().inProgress = true;
    state().inProgressFrom = from;
    state().inProgressTo = to;
}
void NetEdgeVisualManager::HideEdgeInProgress() {
    state().inProgress = false;
}
bool NetEdgeVisualManager::edgeInProgressShown() {
    return state().inProgress;
}

} // namespace zq
