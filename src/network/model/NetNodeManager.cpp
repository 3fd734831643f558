/*
 * Keeps the list of live nodes and answers questions about the network: distances in hops, whether
 * a node or an edge may go, and which node lies under a screen point. The searches use a node's id
 * as an index into vectors made for each call, so ids must match places in allNodes;
 * ReindexAllNodes restores that after removals. Distances to Connection nodes are written into the
 * nodes themselves and hold until the next recalculation. The manager object is made on demand,
 * while the node list and the Connection count are shared state, emptied when a scene loads.
 */
#include "network/model/NetNodeManager.h"

#include <algorithm>
#include <deque>
#include <limits>

#include "core/state/PlayerInfo.h"
#include "devtools/MissionEditorControls.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/tables/NetNodeSettings.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {
constexpr int kUnreachable = NetNode::kUnreachable;

struct RegistryState {
    Ref<NetNodeManager> instance;
    Ref<NetNode> coreNode_internal, evolverNode_internal, compilerNode_internal;
    int numConnectionNodes_ = 0;
    bool watching = false;
};
// The first call subscribes to scene loading. The flag is set before that, so a nested call, such
// as the one in the handler, does not subscribe again.
RegistryState& reg() {
    static RegistryState s;
    if (!s.watching) {
        s.watching = true;
        Engine::sceneLoaded().connectForever([](const std::string&) {
            NetNodeManager::allNodes.clear();
            reg().numConnectionNodes_ = 0;
        });
    }
    return s;
}

NetNode* cachedFirst(Ref<NetNode>& cache, NetNodeType type) {
    // Searches again when the cached node is gone or has changed its type. While no such node
    // exists, each call walks the list.
    if (!cache || cache->nodeType() != type) cache = NetNodeManager::GetFirstNodeOfType(type);
    return cache.get();
}

bool inAdministration() {
    return SceneTypeMethods::IsAdministration(SceneInfo::GetSceneType());
}

// A breadth-first search from one node; `enter` decides whether a neighbour may be entered from a node.
template <class Enter> void breadthFirst(NetNode& origin, std::vector<char>& visited, Enter enter) {
    // The origin's id must be a valid index into visited. Nodes are marked when queued, not when
    // taken out, so none is queued twice.
    std::deque<NetNode*> queue{&origin};
    visited[static_cast<size_t>(origin.id)] = 1;
    while (!queue.empty()) {
        NetNode* n = queue.front();
        queue.pop_front();
        for (auto& ref : n->neighbors) {
            NetNode* m = ref.get();
            if (!m || m->id < 0 || visited[static_cast<size_t>(m->id)]) continue;
            // A refused neighbour stays unmarked and is offered again from other nodes, so `enter`
            // may see it several times.
            if (!enter(*n, *m)) continue;
            visited[static_cast<size_t>(m->id)] = 1;
            queue.push_back(m);
        }
    }
}

// One more hop; unreachable stays unreachable.
int plusOne(int d) {
    return d == kUnreachable ? kUnreachable : d + 1;
}
} // namespace

void NetNodeManager::onCreate() {
    RegistryState& s = reg();
    // A second manager removes itself, and the first stays in charge.
    if (s.instance && s.instance.get() != this) {
        object().destroy();
        return;
    }
    s.instance = this;
    // Counted from the list, so Connection nodes registered before this manager took over are
    // included.
    int count = 0;
    for (auto& n : allNodes)
        if (n && n->nodeType() == NetNodeType::Connection) ++count;
    s.numConnectionNodes_ = count;
}

NetNodeManager* NetNodeManager::instance() {
    return reg().instance.get();
}

NetNodeManager& NetNodeManager::CheckInstance() {
    RegistryState& s = reg();
    if (!s.instance) {
        if (auto* found = Engine::findObjectOfType<NetNodeManager>(true))
            s.instance = found;
        else
            Engine::createObject("Zzz_NetNodeManager").addComponent<NetNodeManager>();
    }
    return *s.instance;
}

void NetNodeManager::RegisterNetNode(NetNode* nn) {
    // While dontRegisterAnyNodes is set, nodes can be created and initialised without entering the
    // list. setNumConnectionNodes ignores changes then too, so the count keeps matching the real
    // network.
    if (dontRegisterAnyNodes || !nn) return;
    CheckInstance();
    if (std::any_of(allNodes.begin(), allNodes.end(), [nn](const Ref<NetNode>& n) { return n == nn; })) return;
    // The id is the node's place in the list and stays right only until an earlier node is
    // removed.
    nn->id = static_cast<int>(allNodes.size());
    allNodes.emplace_back(nn);
}

// The ids of the other nodes are left alone: taking out id 2 of 0 to 4 leaves ids 3 and 4 at
// places 2 and 3 until ReindexAllNodes runs.
void NetNodeManager::UnregisterNetNode(NetNode* nn) {
    CheckInstance();
    std::erase_if(allNodes, [nn](const Ref<NetNode>& n) { return n == nn; });
}

void NetNodeManager::ReindexAllNodes() {
    std::erase_if(allNodes, [](const Ref<NetNode>& n) { return !n; });
    for (size_t i = 0; i < allNodes.size(); ++i)
        allNodes[i]->id = static_cast<int>(i);
}

NetNode* NetNodeManager::coreNode() {
    return cachedFirst(reg().coreNode_internal, NetNodeType::Core);
}
NetNode* NetNodeManager::evolverNode() {
    return cachedFirst(reg().evolverNode_internal, NetNodeType::Evolver);
}
NetNode* NetNodeManager::compilerNode() {
    return cachedFirst(reg().compilerNode_internal, NetNodeType::Compiler);
}

NetNode* NetNodeManager::GetFirstNodeOfType(NetNodeType type) {
    for (auto& n : allNodes)
        if (n && n->nodeType() == type) return n.get();
    return nullptr;
}

int NetNodeManager::numConnectionNodes() {
    return reg().numConnectionNodes_;
}
void NetNodeManager::setNumConnectionNodes(int count) {
    if (!dontRegisterAnyNodes) reg().numConnectionNodes_ = count;
}

int NetNodeManager::GetNodeTypeCount(NetNodeType type) {
    return static_cast<int>(
        std::count_if(allNodes.begin(), allNodes.end(), [type](auto& n) { return n && n->nodeType() == type; }));
}

std::vector<int> NetNodeManager::GetNodeTypesCount() {
    std::vector<int> counts(kNetNodeTypeCount, 0);
    for (auto& n : allNodes) {
        if (!n) continue;
        int v = static_cast<int>(n->nodeType());
        // Types with records are counted at their own value and Nonexistent in the last slot;
        // other values are left out.
        if (v >= 0 && v < kNetNodeTypesWithRecords)
            ++counts[static_cast<size_t>(v)];
        else if (n->nodeType() == NetNodeType::Nonexistent)
            ++counts.back();
    }
    return counts;
}

int NetNodeManager::NonConnectionNodesCount() {
    return static_cast<int>(allNodes.size()) - numConnectionNodes();
}

int NetNodeManager::GetUsedBuildersCount() {
    int sum = 0;
    for (auto& n : allNodes)
        if (n) sum += n->numBuildersUsed();
    return sum;
}

int NetNodeManager::GetNodesWithStealthAccessCount() {
    return static_cast<int>(
        std::count_if(allNodes.begin(), allNodes.end(), [](auto& n) { return n && n->fightCtrl->stealthAccess(); }));
}

int NetNodeManager::GetNodesOfCertainAffiliationCount(FightAffiliation affil) {
    return static_cast<int>(std::count_if(allNodes.begin(), allNodes.end(),
                                          [affil](auto& n) { return n && n->fightCtrl->affiliation == affil; }));
}

int NetNodeManager::GetLibrariesCapacity() {
    int sum = 0;
    auto& capacity = NetNodeSettings::nodeProps_Library().capacity;
    for (auto& n : allNodes) {
        if (!n || n->nodeType() != NetNodeType::Library) continue;
        // A Library under first construction holds nothing yet. One being upgraded from 3 to 4
        // still counts, with the capacity of level 3.
        if (n->levelRaw() == 1 && n->buildingInProgress) continue;
        sum += ColumnAt(capacity, n->level());
    }
    // Only administration scenes store the sum, so asking elsewhere leaves the player's figure
    // alone.
    if (inAdministration()) PlayerInfo::librariesCapacity = sum;
    return sum;
}

namespace {
bool ready(NetNode* n) {
    // A node being upgraded stays usable at its current level; only the first construction, at raw
    // level 1, makes it not ready.
    return n && (n->buildTime() <= 0 || n->levelRaw() > 1);
}
} // namespace
bool NetNodeManager::CompilerReady() {
    return ready(compilerNode());
}
bool NetNodeManager::EvolverReady() {
    return ready(evolverNode());
}

bool NetNodeManager::CanCancelNodeUpgrade(const NetNode* nn) {
    // A first construction, at raw level 1, cannot be cancelled this way, nor can an upgrade with
    // less than 5 seconds left.
    return nn && nn->buildingInProgress && nn->levelRaw() >= 2 && nn->buildTime() >= 5;
}

int NetNodeManager::reach() {
    return NetNodeSettings::nodeProps_Connection().reach();
}

// Gives hops from the origin, indexed by node id after reindexing. Nodes without a route keep
// kUnreachable.
std::vector<int> NetNodeManager::DistancesFromNode(const NetNode& origin) {
    ReindexAllNodes();
    std::vector<int> dist(allNodes.size(), kUnreachable);
    // A node outside the list may carry an old id that happens to be in range, so the entry itself
    // is compared as well. Such an origin reaches nothing.
    if (origin.id < 0 || origin.id >= static_cast<int>(allNodes.size()) || allNodes[origin.id] != &origin) return dist;
    std::vector<char> visited(allNodes.size(), 0);
    dist[static_cast<size_t>(origin.id)] = 0;
    breadthFirst(const_cast<NetNode&>(origin), visited, [&](NetNode& n, NetNode& m) {
        // Nodes are entered in order of distance, so the first value written is the shortest.
        dist[static_cast<size_t>(m.id)] = dist[static_cast<size_t>(n.id)] + 1;
        return true;
    });
    return dist;
}

std::vector<int> NetNodeManager::IncreasingDistancesFromAllConnections(const NetNode& origin) {
    std::vector<int> dist = DistancesFromNode(origin);
    std::vector<int> out;
    for (auto& n : allNodes)
        if (n->nodeType() == NetNodeType::Connection) out.push_back(dist[static_cast<size_t>(n->id)]);
    // Connections without a route sort to the end, since kUnreachable is the largest int. An
    // origin that is itself a Connection adds a leading 0.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<int> NetNodeManager::DistancesFromCoreNode() {
    std::vector<NetNode*> cores;
    for (auto& n : allNodes)
        if (n && n->nodeType() == NetNodeType::Core) cores.push_back(n.get());
    ReindexAllNodes();
    std::vector<int> dist(allNodes.size(), kUnreachable);
    for (NetNode* core : cores) {
        dist[static_cast<size_t>(core->id)] = 0;
        std::vector<char> visited(allNodes.size(), 0);
        breadthFirst(*core, visited, [&](NetNode& n, NetNode& m) {
            auto& cell = dist[static_cast<size_t>(m.id)];
            // Each Core gets a search of its own and the smaller distance is kept: 4 hops from one
            // Core and 2 from another give 2.
            cell = std::min(cell, plusOne(dist[static_cast<size_t>(n.id)]));
            return true;
        });
    }
    return dist;
}

bool NetNodeManager::CoreReachesEveryNode() {
    const std::vector<int> dist = DistancesFromCoreNode();
    // An empty network passes, while one that has nodes but no Core fails.
    return std::none_of(dist.begin(), dist.end(), [](int d) { return d == kUnreachable; });
}

void NetNodeManager::RecalculateToConnectionDistances(const NetNode* nodeToIgnore,
                                                      const std::optional<NodePair>& edgeToIgnore,
                                                      const NetNode* hypothetical) {
    // Works out distances for the network as it is or as it would be: the ignored node and edge
    // are not crossed in the searches from the Connection nodes. The result overwrites
    // distToNearestConnection, so after a trial call the real distances need another run without
    // arguments.
    ReindexAllNodes();
    std::vector<int> value(allNodes.size(), kUnreachable);
    if (hypothetical) {
        // Treats the given node as if a new Connection were attached to it: it gets 1 itself, its
        // neighbours get 2 and so on.
        value = DistancesFromNode(*hypothetical);
        // Adding 1 directly to kUnreachable would overflow, as it is the largest int.
        for (int& v : value)
            v = plusOne(v);
    }
    for (auto& ref : allNodes) {
        NetNode* c = ref.get();
        if (c->nodeType() != NetNodeType::Connection || c == nodeToIgnore) continue;
        std::vector<char> visited(allNodes.size(), 0);
        value[static_cast<size_t>(c->id)] = 0;
        visited[static_cast<size_t>(c->id)] = 1;
        std::deque<NetNode*> queue{c};
        while (!queue.empty()) {
            NetNode* n = queue.front();
            queue.pop_front();
            for (auto& mref : n->neighbors) {
                NetNode* m = mref.get();
                if (!m || m->id < 0 || m == nodeToIgnore) continue;
                if (edgeToIgnore && NodePair(n, m) == *edgeToIgnore) continue;
                if (visited[static_cast<size_t>(m->id)]) continue;
                int through = plusOne(value[static_cast<size_t>(n->id)]);
                // Only a strictly shorter route goes on, so a search stops where an earlier one
                // was as near. In a chain C1, a, b, c, C2, the first search gives a 1, b 2, c 3;
                // the second sets c to 1 and stops at b, which it also reaches in 2.
                if (through < value[static_cast<size_t>(m->id)]) {
                    value[static_cast<size_t>(m->id)] = through;
                    visited[static_cast<size_t>(m->id)] = 1;
                    queue.push_back(m);
                }
            }
        }
    }
    for (auto& n : allNodes)
        n->distToNearestConnection = value[static_cast<size_t>(n->id)];
}

// Tells whether b can still be reached from a without their direct edge. In a triangle the search
// starts at the third node and finds b; in a chain x, a, b, y it starts at x and finds nothing.
bool NetNodeManager::NetworkStaysInterconnectedAfterEdgeRemoval(NetNode& a, NetNode& b) {
    // A node whose only neighbour is the other end would be left alone.
    if (a.NeighborCount() < 2 || b.NeighborCount() < 2) return false;
    ReindexAllNodes();
    std::vector<char> visited(allNodes.size(), 0);
    std::deque<NetNode*> queue;
    // Marking a as visited keeps the search from returning to it and crossing the edge in
    // question. For the same reason b is skipped as a first step and accepted only when met from
    // another node.
    visited[static_cast<size_t>(a.id)] = 1;
    for (auto& ref : a.neighbors) {
        NetNode* m = ref.get();
        if (!m || m == &b || m->id < 0 || visited[static_cast<size_t>(m->id)]) continue;
        visited[static_cast<size_t>(m->id)] = 1;
        queue.push_back(m);
    }
    while (!queue.empty()) {
        NetNode* n = queue.front();
        queue.pop_front();
        for (auto& ref : n->neighbors) {
            NetNode* m = ref.get();
            if (!m || m->id < 0 || visited[static_cast<size_t>(m->id)]) continue;
            if (m == &b) return true;
            visited[static_cast<size_t>(m->id)] = 1;
            queue.push_back(m);
        }
    }
    return false;
}

NodeRemovalBlocker NetNodeManager::GetNodeRemovalBlocker(NetNode& nn) {
    using B = NodeRemovalBlocker;
    if (SceneInfo::GetSceneType() == SceneType::MissionEditor_Administration) {
        // In the mission editor a node above level 1 passes before any other rule, even the one
        // for the Core.
        if (nn.level() > 1) return B::None;
        if (MissionEditorControls::ignoreLimitations) {
            if (nn.nodeType() == NetNodeType::Connection && numConnectionNodes() <= 1) return B::NetConnectionNeeded;
            if (nn.nodeType() == NetNodeType::Core) return B::NodeRequired;
            return B::None;
        }
    }
    if (nn.nodeType() == NetNodeType::Core) return B::NodeRequired;
    NetNode* core = coreNode();
    if (nn.nodeType() == NetNodeType::Connection && core) {
        auto& needed = NetNodeSettings::nodeProps_Core().mainPrerequisite;
        // The raw level is used, so a Core being upgraded already needs the Connection nodes of
        // its target level. If it needs 2, removal is refused with 2 present and allowed with 3.
        if (ColumnAt(needed, core->levelRaw()) >= numConnectionNodes()) return B::NetConnectionNeeded;
    }
    int minInstances = nn.nodeTypeProperties ? nn.nodeTypeProperties->minInstances : 0;
    if (minInstances > 0 && GetNodeTypeCount(nn.nodeType()) <= minInstances) return B::NodeRequired;
    ReindexAllNodes();
    if (core) {
        std::vector<char> visited(allNodes.size(), 0);
        // The Core counts as reached from the start.
        int reached = 1;
        breadthFirst(*core, visited, [&](NetNode&, NetNode& m) {
            if (&m == &nn) return false;
            ++reached;
            return true;
        });
        // The removed node is never entered, so all the others must be reached: of 10 nodes 9 must
        // be, and with 8 the test 8 + 1 < 10 refuses the removal.
        if (reached + 1 < static_cast<int>(allNodes.size())) return B::WouldDisconnectSomeNodes;
    }
    // Leaves the distances of the network without this node in distToNearestConnection, whatever
    // the answer is.
    RecalculateToConnectionDistances(&nn);
    int r = reach();
    for (auto& n : allNodes)
        if (n.get() != &nn && n->distToNearestConnection > r) return B::SomeNodeWouldBeTooFarFromConnection;
    return B::None;
}

namespace {
// The nearest hit among the candidates, in their order; a later one wins only when strictly nearer.
template <class Range>
NetNode* nearestHit(const Range& candidates, glm::vec2 screenPos, bool onlySelected, int targetAffiliation) {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    Ray ray = camera->screenPointToRay(screenPos);
    NetNode* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (auto& n : candidates) {
        if (!n || !FightAffiliationMethods::InMask(n->fightCtrl->affiliation, targetAffiliation)) continue;
        // Selection narrows the candidates before the raycast, so an unselected node in front does
        // not hide a selected one behind it.
        if (onlySelected && !n->isSelected) continue;
        if (!n->myCollider) continue;
        auto hit = n->myCollider->raycast(ray, NetNodeManager::kPickDistance);
        if (hit && hit->distance < bestDistance) {
            bestDistance = hit->distance;
            best = n.get();
        }
    }
    return best;
}
} // namespace

NetNode* NetNodeManager::GetNetNodeOnScreenPosition(glm::vec2 screenPos, bool onlyPreviouslySelectedNetNodes,
                                                    int targetAffiliation) {
    return nearestHit(allNodes, screenPos, onlyPreviouslySelectedNetNodes, targetAffiliation);
}

NetNode* NetNodeManager::GetNetNodesNeighborOnScreenPosition(glm::vec2 screenPos, const NetNode* node,
                                                             bool onlyPreviouslySelectedNetNodes,
                                                             int targetAffiliation) {
    // Only direct neighbours are candidates; other nodes in front of them do not block the pick.
    if (!node) return nullptr;
    return nearestHit(node->neighbors, screenPos, onlyPreviouslySelectedNetNodes, targetAffiliation);
}

// Gives the circle, in pixels, in which a tap counts as meant for the node. There is none without
// a camera or a collider, or when the centre is not beyond the near plane.
std::optional<NetNodeManager::TapArea> NetNodeManager::SeenTapArea(const NetNode& node) {
    Camera* camera = Camera::main();
    if (!camera || !node.myCollider) return std::nullopt;
    const Bounds figure = node.myCollider->worldBounds();
    const glm::vec3 centre = camera->worldToScreenPoint(figure.center);
    if (centre.z <= camera->nearClipPlane()) return std::nullopt;
    // Moving along the camera's up direction keeps the depth, so the distance between the two
    // projected points is the half width as seen on screen.
    const glm::vec3 rim = camera->worldToScreenPoint(figure.center + camera->object().up() * figure.extents.x);
    // A share of the viewport's height, used as the smallest radius, so a far node drawn tiny can
    // still be tapped.
    const float fingertip = kFingertip * camera->pixelRect().h;
    return TapArea{centre, std::max(glm::distance(glm::vec2(centre), glm::vec2(rim)), fingertip)};
}

NetNode* NetNodeManager::GetNetNodeSeenNearestToScreenPosition(glm::vec2 screenPos, int targetAffiliation) {
    // Centres nearer than this many pixels apart count as equally near.
    constexpr float kSameDistance = 0.5f;
    NetNode* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    float bestDepth = std::numeric_limits<float>::infinity();
    for (auto& n : allNodes) {
        if (!n || !n->myCollider || !FightAffiliationMethods::InMask(n->fightCtrl->affiliation, targetAffiliation))
            continue;
        const std::optional<TapArea> area = SeenTapArea(*n);
        if (!area) continue;
        const glm::vec3 centre = area->centre;
        const float distance = glm::distance(glm::vec2(centre), screenPos);
        // Being the nearest is not enough; the tap must fall inside the node's own area.
        if (distance > area->radius) continue;
        const bool nearer = distance < bestDistance - kSameDistance;
        // Of nodes about equally near, the one closer to the camera wins. With the best at 10
        // pixels and depth 20, a node at 10.3 and depth 5 replaces it, while one at 11 does not.
        const bool asNearInFront = distance <= bestDistance + kSameDistance && centre.z < bestDepth;
        if (nearer || asNearInFront) {
            best = n.get();
            bestDistance = distance;
            bestDepth = centre.z;
        }
    }
    return best;
}

bool NetNodeManager::NetNodeLocatedOnScreenPosition(glm::vec2 screenPos, const NetNode* testedNode) {
    Camera* camera = Camera::main();
    if (!testedNode || !camera || !testedNode->myCollider) return false;
    // Tests this node's collider alone, so it can be hit even when another node covers it.
    return testedNode->myCollider->raycast(camera->screenPointToRay(screenPos), kPickDistance).has_value();
}

void NetNodeManager::ForceNetNodesAABBRecalc() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Starting from the infinities makes the first node set both corners. With no nodes they stay
    // inverted, the low corner above the high one, and the furthest distance is 0.
    glm::vec3 lo(inf), hi(-inf);
    float furthest = 0;
    for (auto& n : allNodes) {
        if (!n) continue;
        glm::vec3 p = n->object().position();
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        // Measured from the origin, the point the layout pulls the nodes towards, not from the
        // centre of the box.
        furthest = std::max(furthest, glm::length(p));
    }
    minNetNodesAABBCorner = lo;
    maxNetNodesAABBCorner = hi;
    furthestNetNodeDist = furthest;
}

void NetNodeManager::RefreshAllLevelIndicators() {
    for (auto& n : allNodes)
        if (n) n->RefreshVisual(NetNodeVisualIndicatorType::Level);
}

} // namespace zq
