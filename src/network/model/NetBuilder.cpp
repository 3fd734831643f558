#include "network/model/NetBuilder.h"

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "administration/NetAdministrationControls.h"
#include "core/util/DelimitedText.h"
#include "core/util/StableSort.h"
#include "devtools/MissionEditorControls.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeSettings.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {
constexpr int kUnreachable = NetNode::kUnreachable;
// Nodes placed from the text are scattered this far so that the layout can push them apart.
constexpr float placementJitter = 0.1f;
// A network without Connection nodes gets this many in a fight.
constexpr int fightConnectionNodes = 3;

// Cosmetic placement only: never the fight's random source.
glm::vec3 randomUnitVector() {
    static std::mt19937 rng{std::random_device{}()};
    std::normal_distribution<float> normal(0, 1);
    for (;;) {
        glm::vec3 v(normal(rng), normal(rng), normal(rng));
        float len = glm::length(v);
        if (len > 1e-4f) return v / len;
    }
}

std::string unescaped(std::string text) {
    for (char& c : text) {
        if (c == '\x03') c = '@';
        if (c == '\x02') c = ';';
        if (c == '\x01') c = ',';
    }
    return text;
}

// The layout part of section 1: after a leading value and a comma when that part is not empty.
std::string layoutPart(std::string section) {
    if (section.size() >= 2 && section.ends_with("_;")) section.resize(section.size() - 2);
    size_t comma = section.find(',');
    if (comma != std::string::npos) {
        size_t next = section.find(',', comma + 1);
        std::string between =
            section.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
        if (!between.empty()) return between;
        return section.substr(0, comma);
    }
    return section;
}

struct Layout {
    std::vector<glm::vec3> positions;
    std::vector<NetBuilder::pair> edges;
    std::vector<int> ids;
};

// Reading stops at the first value that is not a number; what was read before stays.
Layout readLayout(const std::string& layout) {
    Layout out;
    auto parts = Delimited::split(layout, '|');
    auto entries = [&](size_t part) {
        return part < parts.size() ? Delimited::split(parts[part], '_') : std::vector<std::string>{};
    };
    for (auto& entry : entries(0)) {
        auto v = Delimited::split(entry, '*');
        if (v.size() != 3) continue;
        auto x = Delimited::parseInt(v[0]), y = Delimited::parseInt(v[1]), z = Delimited::parseInt(v[2]);
        if (!x || !y || !z) return out;
        out.positions.emplace_back(*x, *y, *z);
    }
    for (auto& entry : entries(1)) {
        auto v = Delimited::split(entry, '*');
        if (v.size() != 2) continue;
        auto a = Delimited::parseInt(v[0]), b = Delimited::parseInt(v[1]);
        if (!a || !b) return out;
        out.edges.push_back({*a, *b});
    }
    for (auto& entry : entries(2)) {
        auto v = Delimited::split(entry, '*');
        if (v.size() != 1 || v[0].empty()) continue;
        auto id = Delimited::parseInt(v[0]);
        if (!id) return out;
        out.ids.push_back(*id);
    }
    return out;
}

// Aims the scene's orbit camera at the new network, once its nodes stand where they will stay; a fight opens on
// its network framed.
void resetCamera() {
    if (auto* camera = Engine::findObjectOfType<CameraManipulation_final01>()) {
        NetNodeManager::ForceNetNodesAABBRecalc();
        camera->Reset();
        if (SceneTypeMethods::PureFight(SceneInfo::GetSceneType())) camera->JumpToTargets();
    }
}

bool inAdministration() {
    return SceneTypeMethods::IsAdministration(SceneInfo::GetSceneType());
}

// Nodes that the Core does not reach, in registry order.
std::vector<NetNode*> unreachedFromCore() {
    auto dist = NetNodeManager::DistancesFromCoreNode();
    std::vector<NetNode*> out;
    for (auto& n : NetNodeManager::allNodes)
        if (dist[static_cast<size_t>(n->id)] == kUnreachable) out.push_back(n.get());
    return out;
}

bool hasConnectionNeighbor(const NetNode& n) {
    return std::any_of(n.neighbors.begin(), n.neighbors.end(),
                       [](const Ref<NetNode>& m) { return m && m->nodeType() == NetNodeType::Connection; });
}

// May an edge join the two nodes: a free slot at both ends, never two Connections, and at most one Connection
// beside any node.
bool canJoin(NetNode& a, NetNode& b) {
    if (&a == &b || a.HasNeighbor(&b)) return false;
    if (a.NeighborCount() >= a.maxNeighbors() || b.NeighborCount() >= b.maxNeighbors()) return false;
    const bool aConnection = a.nodeType() == NetNodeType::Connection,
               bConnection = b.nodeType() == NetNodeType::Connection;
    if (aConnection && bConnection) return false;
    if ((aConnection && hasConnectionNeighbor(b)) || (bConnection && hasConnectionNeighbor(a))) return false;
    return true;
}

// Every node that the Core reaches lies within reach of a Connection.
bool corePartServed() {
    const std::vector<int> fromCore = NetNodeManager::DistancesFromCoreNode();
    NetNodeManager::RecalculateToConnectionDistances();
    const int r = NetNodeManager::reach();
    return std::all_of(NetNodeManager::allNodes.begin(), NetNodeManager::allNodes.end(), [&](const Ref<NetNode>& n) {
        return fromCore[static_cast<size_t>(n->id)] == kUnreachable || n->distToNearestConnection <= r;
    });
}

// Joins what the repair left apart to the part that the Core reaches, one edge at a time, until the Core reaches
// every node or no edge fits. An edge may hang a torn node below the Core's part or the Core's part below a torn
// node (a Core without a Connection of its own is served through the torn part).
bool attachTornParts() {
    bool attached = false;
    while (NetNodeManager::coreNode()) {
        const std::vector<NetNode*> unreached = unreachedFromCore();
        if (unreached.empty()) break;
        const std::set<NetNode*> apart(unreached.begin(), unreached.end());
        // The first edge that fits and keeps the Core's part within reach; a join beyond reach would be refused.
        bool joined = false;
        for (NetNode* torn : unreached) {
            for (auto& ref : NetNodeManager::allNodes) {
                NetNode* whole = ref.get();
                if (apart.contains(whole) || !canJoin(*whole, *torn)) continue;
                whole->AddNeighbor(torn);
                if (corePartServed()) {
                    joined = true;
                    break;
                }
                whole->RemoveNeighbor(torn);
            }
            if (joined) break;
        }
        if (!joined) {
            Log::error("Network text: no edge fits to let the Core reach every node");
            break;
        }
        attached = true;
    }
    return attached;
}
} // namespace

NetBuilder::ParsedNet NetBuilder::ParseNet(const std::string& res) {
    std::string text = unescaped(res);
    auto sections = Delimited::split(text, '@');
    if (sections.size() < 2) throw ParseError("network text without a layout section");
    bool admin = inAdministration();
    std::map<int, NodeInfo> records;
    std::vector<int> recordOrder;
    for (auto& record : Delimited::split(sections[0], ';')) {
        if (record.empty()) continue;
        DelimitedText f(record, ',', "network node record");
        if (f.size() < 5) throw ParseError("network node record with fewer than 5 fields: " + record);
        NodeInfo info;
        info.nodeId = f.toInt(0);
        info.playerId = f.toInt(1);
        info.nodeTypeId = f.toInt(2);
        NetNodeTypeUtils::GetNetNodeTypeById(info.nodeTypeId, info.nodeType);
        info.level = f.toInt(3);
        info.buildTime = f.toInt(4);
        info.numBuildersUsed = admin && f.has(5) ? f.toInt(5) : 0;
        int levels = NetNodeTypeMethods::GetNodeProperties(info.nodeType).levelCount();
        if (info.level < 1) throw ParseError(fmt::format("network node {} has level {}", info.nodeId, info.level));
        if (info.level > levels)
            throw LevelBeyondTable(fmt::format("network node {} has level {}, and its type's table has {} levels",
                                               info.nodeId, info.level, levels));
        if (!records.emplace(info.nodeId, info).second) {
            Log::warning("Network text: node id {} is given twice; the first record holds", info.nodeId);
            continue;
        }
        recordOrder.push_back(info.nodeId);
    }
    Layout layout = readLayout(layoutPart(sections[1]));
    ParsedNet out;
    out.positions = std::move(layout.positions);
    out.connections = std::move(layout.edges);
    std::set<int> placed;
    for (int id : layout.ids)
        if (records.contains(id) && placed.insert(id).second) out.nodeInfos.push_back(records[id]);
    for (int id : recordOrder)
        if (!placed.contains(id)) out.nodeInfos.push_back(records[id]);
    return out;
}

bool NetBuilder::BuildNet(const std::string& res) {
    ParsedNet net = ParseNet(res);
    Clear();
    GenerateLevel(net.positions, net.connections, net.nodeInfos);

    SceneType scene = SceneInfo::GetSceneType();
    // Missions are played as their makers built them: no repair and no settling.
    if (scene == SceneType::Fight && AttackInfo::isMission) {
        resetCamera();
        return true;
    }
    bool result = true;
    {
        auto& nodes = NetNodeManager::allNodes;
        NetNodeManager::RecalculateToConnectionDistances();
        auto fromCore = NetNodeManager::DistancesFromCoreNode();
        int r = NetNodeManager::reach();
        int count = static_cast<int>(nodes.size());
        bool broken = std::any_of(nodes.begin(), nodes.end(), [&](const Ref<NetNode>& n) {
            int d = n->distToNearestConnection;
            return d > r || d < 0 || fromCore[static_cast<size_t>(n->id)] > count;
        });
        if (broken)
            for (auto& n : nodes)
                while (!n->neighbors.empty())
                    n->RemoveNeighbor(n->neighbors.front().get());
        for (auto& n : nodes) {
            bool kept = false;
            for (size_t i = n->neighbors.size(); i-- > 0;) {
                if (i >= n->neighbors.size()) continue;
                NetNode* m = n->neighbors[i].get();
                if (!m || m->nodeType() != NetNodeType::Connection) continue;
                if (!kept) {
                    kept = true;
                    continue;
                }
                n->RemoveNeighbor(m);
                Log::debug("Removed connections node");
            }
        }
        bool reattached = false;
        for (size_t i = 0; i < nodes.size(); ++i) {
            NetNode* n = nodes[i].get();
            if (n->NeighborCount() > 0) continue;
            NetNode* w = FindNodeToConnectNewNodeTo(n->nodeType());
            if (!w) {
                for (size_t a = 0; a < nodes.size() && !w; ++a)
                    for (size_t b = 0; b < nodes[a]->neighbors.size(); ++b) {
                        NetNode* nb = nodes[a]->neighbors[b].get();
                        if (nb && CanRemoveConnection(*nodes[a], *nb)) {
                            RemoveConnection(nodes[a].get(), nb);
                            w = nodes[a].get();
                            break;
                        }
                    }
            }
            if (w) {
                w->AddNeighbor(n);
                reattached = true;
            }
        }
        // The step above may attach nodes to parents that the Core does not reach; outside fights, whose replays
        // rely on that step as it is, the network must not stay torn.
        if (!SceneTypeMethods::PureFight(scene) && attachTornParts()) reattached = true;
        result = !reattached;
    }
    NetNodeManager::PreRelaxNetwork();
    resetCamera();
    return result;
}

void NetBuilder::Clear() {
    if (inAdministration()) NetAdministrationControls::DeselectAllNetNodes();
    for (auto& n : NetNodeManager::allNodes) {
        if (!n) continue;
        n->DestroyEdges();
        n->object().destroy();
    }
    NetNodeManager::allNodes.clear();
    NetNodeManager::setNumConnectionNodes(0);
}

NetNode& NetBuilder::CreateNode(glm::vec3 position) {
    const Engine::Template& make = NetNodeSettings::netNodePrefab();
    NetNode* node = nullptr;
    if (make) {
        SceneObject& o = make(nullptr);
        o.setPosition(position);
        node = o.getComponent<NetNode>();
        if (!node) node = &o.addComponent<NetNode_Basic>();
    } else {
        SceneObject& o = Engine::createObject("NetNode");
        o.setPosition(position);
        node = &o.addComponent<NetNode_Basic>();
    }
    node->relaxPos = node->prevRelaxPos = position;
    return *node;
}

namespace {
// Runs after the registry is sorted: the added Connections were sorted with the id 0 and keep their places, so that
// the nodes step in the order they always did. The first keeps 0, the id older recordings name it by; the others
// take ids no node of the text has, so that what the player does on them is recorded and replayed on them.
void giveAddedConnectionsOwnIds(const std::vector<NetNode*>& added, const std::vector<NetNode*>& textNodes) {
    int next = 0;
    for (NetNode* n : textNodes)
        next = std::max(next, n->serverId);
    auto used = [&](int id) {
        return std::any_of(textNodes.begin(), textNodes.end(), [id](NetNode* n) { return n->serverId == id; });
    };
    for (size_t i = 0; i < added.size(); ++i)
        added[i]->serverId = i == 0 && !used(0) ? 0 : ++next;
}
} // namespace

void NetBuilder::GenerateLevel(const std::vector<glm::vec3>& positions, const std::vector<pair>& connections,
                               const std::vector<NodeInfo>& nodeInfos) {
    auto give = [](NetNode& n, const NodeInfo& info) {
        n.serverId = info.nodeId;
        n.setNodeType(info.nodeType);
        n.setLevel(info.level);
        // The text gives seconds since the build finished; the node counts seconds left.
        n.setBuildTime(-static_cast<float>(info.buildTime));
        n.setNumBuildersUsed(info.numBuildersUsed);
    };
    std::vector<NetNode*> created;
    for (size_t i = 0; i < nodeInfos.size(); ++i) {
        glm::vec3 at = i < positions.size() ? positions[i] + placementJitter * randomUnitVector() : randomUnitVector();
        NetNode& n = CreateNode(at);
        give(n, nodeInfos[i]);
        created.push_back(&n);
    }
    SceneType scene = SceneInfo::GetSceneType();
    bool fight = SceneTypeMethods::PureFight(scene);
    std::vector<NetNode*> addedConnections;
    if (fight && std::none_of(created.begin(), created.end(),
                              [](NetNode* n) { return n->nodeType() == NetNodeType::Connection; })) {
        NodeInfo connection;
        connection.nodeType = NetNodeType::Connection;
        for (int i = 0; i < fightConnectionNodes; ++i) {
            NetNode& n = CreateNode(randomUnitVector());
            give(n, connection);
            n.serverId = 0;
            addedConnections.push_back(&n);
        }
    }
    int count = static_cast<int>(created.size());
    for (auto& e : connections) {
        if (e.first < 0 || e.second < 0 || e.first >= count || e.second >= count || e.first == e.second) continue;
        NetNode* a = created[static_cast<size_t>(e.first)];
        NetNode* b = created[static_cast<size_t>(e.second)];
        if (a->HasNeighbor(b)) continue;
        a->neighbors.emplace_back(b);
        b->neighbors.emplace_back(a);
    }
    if (fight) NetFightControls::SetPhase(NetFightPhase::Viewing);
    StableSort(NetNodeManager::allNodes.begin(), NetNodeManager::allNodes.end(),
               [](const Ref<NetNode>& a, const Ref<NetNode>& b) { return a->serverId < b->serverId; });
    giveAddedConnectionsOwnIds(addedConnections, created);
    NetNodeManager::ReindexAllNodes();
    for (auto& n : NetNodeManager::allNodes)
        n->Init();
}

std::string NetBuilder::GetSerializedLevel() {
    NetNodeManager::ReindexAllNodes();
    auto& nodes = NetNodeManager::allNodes;
    std::string out;
    for (auto& n : nodes) {
        glm::vec3 p = n->object().position();
        out += fmt::format("{}*{}*{}_", static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.z));
    }
    out += '|';
    for (auto& n : nodes)
        for (auto& m : n->neighbors)
            if (m && n->id < m->id) out += fmt::format("{}*{}_", n->id, m->id);
    out += '|';
    for (auto& n : nodes)
        out += (n->serverId < 0 ? std::string("@") : std::to_string(n->serverId)) + "_";
    return out;
}

void NetBuilder::SetTopology(const std::string& tplg) {
    auto& nodes = NetNodeManager::allNodes;
    for (auto& n : nodes)
        while (!n->neighbors.empty())
            n->RemoveNeighbor(n->neighbors.front().get());
    Layout layout = readLayout(layoutPart(tplg));
    std::vector<NetNode*> byPlace;
    for (int id : layout.ids) {
        NetNode* found = nullptr;
        for (auto& n : nodes)
            if (n->serverId == id) {
                found = n.get();
                break;
            }
        byPlace.push_back(found);
    }
    for (auto& e : layout.edges) {
        if (e.first < 0 || e.second < 0 || e.first >= static_cast<int>(byPlace.size()) ||
            e.second >= static_cast<int>(byPlace.size()))
            continue;
        NetNode* a = byPlace[static_cast<size_t>(e.first)];
        if (a) a->AddNeighbor(byPlace[static_cast<size_t>(e.second)]);
    }
}

bool NetBuilder::CanCreateNeighbor(NetNode& where, NetNodeType what) {
    if (where.NeighborCount() >= where.maxNeighbors()) return false;
    if (what == NetNodeType::Connection) {
        if (where.nodeType() == NetNodeType::Connection || hasConnectionNeighbor(where)) return false;
        return true;
    }
    if (SceneInfo::GetSceneType() == SceneType::MissionEditor_Administration &&
        MissionEditorControls::ignoreLimitations)
        return true;
    return where.distToNearestConnection < NetNodeManager::reach();
}

NetNode* NetBuilder::FindNodeToConnectNewNodeTo(NetNodeType newNodeType) {
    auto dist = NetNodeManager::DistancesFromCoreNode();
    auto& nodes = NetNodeManager::allNodes;
    for (auto& n : nodes)
        n->tempInt = dist[static_cast<size_t>(n->id)];
    // Stable, so that equal nodes keep their registry order and a replay attaches alike.
    StableSort(nodes.begin(), nodes.end(), [](const Ref<NetNode>& a, const Ref<NetNode>& b) {
        if (a->tempInt != b->tempInt) return a->tempInt < b->tempInt;
        return a->NeighborCount() < b->NeighborCount();
    });
    NetNodeManager::RecalculateToConnectionDistances();
    for (auto& n : nodes)
        if (CanCreateNeighbor(*n, newNodeType)) return n.get();
    return nullptr;
}

NodeConnectionRemovalBlocker NetBuilder::GetConnectionRemovalBlocker(NetNode& a, NetNode& b) {
    using B = NodeConnectionRemovalBlocker;
    if (&a == &b || !a.HasNeighbor(&b)) return B::NotConnectedTogether;
    if (!NetNodeManager::NetworkStaysInterconnectedAfterEdgeRemoval(a, b)) return B::WouldDisconnectSomeNodes;
    NetNodeManager::RecalculateToConnectionDistances(nullptr, NetNodeManager::NodePair(&a, &b));
    int r = NetNodeManager::reach();
    for (auto& n : NetNodeManager::allNodes)
        if (n->distToNearestConnection > r) return B::SomeNodeWouldBeTooFarFromConnection;
    return B::None;
}

void NetBuilder::RemoveConnection(NetNode* a, NetNode* b) {
    if (a && b && CanRemoveConnection(*a, *b)) a->RemoveNeighbor(b);
}

} // namespace zq
