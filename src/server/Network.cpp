/*
 * Writes a network as text for the game and checks it against the limits in the game tables. Edges
 * are indexes into the node list, so the text and the checks both depend on the order of that
 * list. The check goes from single nodes to counts, then to edges and last to distances, since
 * each later stage indexes with values the earlier ones have proved to be in range.
 */
#include "server/Network.h"

#include <map>
#include <queue>

#include "server/tables/GameTables.h"

namespace zq::server {

namespace {
// Breadth-first search from all starts at once, giving the number of edges to the nearest start
// and -1 where none can be reached. In a chain of a start, A and B the distances are 0, 1 and 2.
// With no starts every node gets -1. The edges are used as indexes unchecked, so they must be
// valid before the call.
std::vector<int> distancesFrom(const Network& net, const std::vector<int>& starts) {
    std::vector<std::vector<int>> adjacent(net.nodes.size());
    for (auto [a, b] : net.edges) {
        adjacent[static_cast<size_t>(a)].push_back(b);
        adjacent[static_cast<size_t>(b)].push_back(a);
    }
    std::vector<int> dist(net.nodes.size(), -1);
    std::queue<int> open;
    for (int s : starts) {
        dist[static_cast<size_t>(s)] = 0;
        open.push(s);
    }
    while (!open.empty()) {
        int n = open.front();
        open.pop();
        for (int m : adjacent[static_cast<size_t>(n)]) {
            if (dist[static_cast<size_t>(m)] >= 0) continue;
            dist[static_cast<size_t>(m)] = dist[static_cast<size_t>(n)] + 1;
            open.push(m);
        }
    }
    return dist;
}
} // namespace

// The first Core in list order counts.
int Network::coreIndex() const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].typeId == NodeId::Core) return static_cast<int>(i);
    return -1;
}

int Network::coreLevel() const {
    int i = coreIndex();
    return i < 0 ? 0 : nodes[static_cast<size_t>(i)].level;
}

std::string networkText(const Network& net, int64_t ownerId, int64_t now) {
    std::string text;
    for (const auto& n : net.nodes) {
        text += std::to_string(n.id) + "," + std::to_string(ownerId) + "," + std::to_string(n.typeId) + "," +
                std::to_string(n.level) + "," + std::to_string(now - n.readyAt) + "," + std::to_string(n.builders) +
                ";";
    }
    return text + "@" + layoutText(net);
}

// Positions and ids are written in the same node order, which is also what the edge indexes refer
// to. Nodes 7 and 9 at (0,0,0) and (7,0,0) with the edge {1, 0} give "0*0*0_7*0*0_|0*1_|7_9_"; the
// smaller index of an edge comes first whichever way it is stored.
std::string layoutText(const Network& net) {
    std::string text;
    for (const auto& n : net.nodes)
        text += std::to_string(n.position[0]) + "*" + std::to_string(n.position[1]) + "*" +
                std::to_string(n.position[2]) + "_";
    text += "|";
    for (auto [a, b] : net.edges)
        text += std::to_string(std::min(a, b)) + "*" + std::to_string(std::max(a, b)) + "_";
    text += "|";
    for (const auto& n : net.nodes)
        text += std::to_string(n.id) + "_";
    return text;
}

std::string checkNetwork(const Network& net, const GameTables& tables, int maxEdges) {
    const int core = net.coreIndex();
    if (core < 0) return "the network has no Core";
    const int coreLevel = net.coreLevel();
    // Tested before anything else because the Core level selects the limits used below.
    if (coreLevel < 1 || coreLevel > tables.coreLevels()) return "the Core has no such level";

    std::map<int, int> counts;
    int nonConnection = 0;
    std::vector<int> connections;
    for (size_t i = 0; i < net.nodes.size(); ++i) {
        const auto& n = net.nodes[i];
        const auto it = tables.nodes().find(n.typeId);
        if (it == tables.nodes().end()) return "node " + std::to_string(n.id) + " has an unknown type";
        const NodeTable& t = it->second;
        if (n.level < 1 || n.level > static_cast<int>(t.levels.size()))
            return "node " + std::to_string(n.id) + " has no such level";
        // The Core is exempt: its own prerequisite is no Core level, and makeNetwork reads it as a
        // least number of Connections.
        if (n.typeId != NodeId::Core && t.levels[static_cast<size_t>(n.level - 1)].prerequisite > coreLevel)
            return "node " + std::to_string(n.id) + " is above what the Core allows";
        ++counts[n.typeId];
        if (n.typeId == NodeId::Connection)
            connections.push_back(static_cast<int>(i));
        else
            ++nonConnection;
    }
    for (auto [type, count] : counts)
        if (count > tables.node(type).maxAt(coreLevel))
            return "too many nodes of type " + std::to_string(type) + " for the Core level";
    // Connections are left out of this total but the Core is in it: a limit of 20 leaves room for
    // 19 other nodes.
    if (nonConnection > tables.node(NodeId::Core).extra(coreLevel, "total_nodes"))
        return "more nodes than the Core level allows";

    std::vector<int> edgeCount(net.nodes.size(), 0), connectionNeighbours(net.nodes.size(), 0);
    for (auto [a, b] : net.edges) {
        // Must come before the casts to size_t, where a negative index would turn into a huge one.
        if (a == b || a < 0 || b < 0 || a >= static_cast<int>(net.nodes.size()) ||
            b >= static_cast<int>(net.nodes.size()))
            return "an edge names no pair of nodes";
        // A pair listed twice counts twice, so a doubled edge to a Connection already reads as two
        // Connection neighbours.
        ++edgeCount[static_cast<size_t>(a)];
        ++edgeCount[static_cast<size_t>(b)];
        if (net.nodes[static_cast<size_t>(b)].typeId == NodeId::Connection)
            ++connectionNeighbours[static_cast<size_t>(a)];
        if (net.nodes[static_cast<size_t>(a)].typeId == NodeId::Connection)
            ++connectionNeighbours[static_cast<size_t>(b)];
    }
    for (size_t i = 0; i < net.nodes.size(); ++i) {
        if (edgeCount[i] > maxEdges) return "node " + std::to_string(net.nodes[i].id) + " has too many edges";
        if (connectionNeighbours[i] > 1)
            return "node " + std::to_string(net.nodes[i].id) + " has two Connection neighbours";
    }
    const auto fromCore = distancesFrom(net, {core});
    const auto toConnection = distancesFrom(net, connections);
    for (size_t i = 0; i < net.nodes.size(); ++i) {
        if (fromCore[i] < 0) return "node " + std::to_string(net.nodes[i].id) + " is not connected to the Core";
        // The limit is inclusive: with a reach of 3, a node 3 edges away passes and one 4 away
        // fails. A network without Connections fails here.
        if (toConnection[i] < 0 || toConnection[i] > tables.reach())
            return "node " + std::to_string(net.nodes[i].id) + " is out of reach of a Connection";
    }
    return "";
}

} // namespace zq::server
