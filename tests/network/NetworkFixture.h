#pragma once
// A small node-types table in the store, and helpers that load a scene and build a network in it from records
// and a layout, as the server sends them.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "network/model/NetNode.h"
#include "support/CoreFixture.h"

namespace zq::test {

// Server type ids of the table below.
namespace TypeId {
constexpr int Core = 7, Connection = 8, Farm = 11, Database = 12, Mine = 13, Mixer = 14, Sentry = 15, Scanner = 18,
              Library = 24;
}

class NetworkFixture : public CoreFixture {
protected:
    // Levels of the Core: 3; Connection: 2 (reach 2); Farm: 2 (100 and 200 per hour, capacity 1000 and 2000);
    // Database, Mine, Mixer, Sentry, Scanner, Library: 1.
    static const std::string kTable;

    void SetUp() override;
    void TearDown() override;

    // "id,player,type,level,buildTime,builders" records joined by ";".
    struct Record {
        int id, type, level = 1, buildTime = 100, builders = 0;
    };
    static std::string records(const std::vector<Record>& nodes);
    // Positions (all at the origin but spread on x), edges between places, ids in record order.
    static std::string layout(const std::vector<Record>& nodes, const std::vector<std::pair<int, int>>& edges);
    static std::string text(const std::vector<Record>& nodes, const std::vector<std::pair<int, int>>& edges) {
        return records(nodes) + "@" + layout(nodes, edges);
    }

    // Loads a scene of the type and builds the network there; returns BuildNet's result.
    bool build(SceneType scene, const std::vector<Record>& nodes, const std::vector<std::pair<int, int>>& edges);

    // Lets game time pass in frames of 0.02 s.
    void passTime(double seconds);

    static NetNode& node(int serverId);
    // Every edge as a pair of server ids, lower first.
    static std::set<std::pair<int, int>> edges();
};

} // namespace zq::test
