#include "network/visuals/NetEdgeVisualManager.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace zq {

namespace {
struct State {
    std::vector<NetEdgeVisualManager::Edge> edges;
    std::vector<NetEdgeVisualManager::Edge> highlighted;
    bool watching = false;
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

} // namespace zq
