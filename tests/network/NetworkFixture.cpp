/*
 * Turns short lists of records and edges into the server's text form, loads a scene and has
 * NetBuilder make the network from that text. SetUp must run first, since it stores the node-types
 * table that supplies levels, prices and build times, and puts shared static state back to known
 * values. Tests then find nodes by server id, move time on in small frames and read the edges back
 * as a set.
 */
#include "NetworkFixture.h"

#include <fmt/format.h>

#include "administration/NetAdministrationControls.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNodeManager.h"
#include "network/model/NetSaver.h"
#include "world/TutorialGControls.h"

namespace zq::test {

// Level records: 0, type, level, price, currency, prerequisite, experience, build time, neighbours, slots,
// firewall, regeneration, SU buffer, then the type's own columns.
const std::string NetworkFixture::kTable = "nodes@"
                                           // Core: total nodes, gold, B-coins, -, database, upload speed
                                           "0,7,1,0,0,1,0,60,4,2,100,10,20,10,1000,500,1,200,10;"
                                           "0,7,2,500,0,1,50,600,4,2,150,10,20,15,2000,1000,1,300,12;"
                                           "0,7,3,1500,0,2,100,1200,4,3,200,10,20,20,4000,2000,2,400,14;"
                                           // Connection: reach
                                           "0,8,1,100,0,1,10,30,1,0,50,5,10,2;"
                                           "0,8,2,300,0,2,20,60,1,0,60,5,10,2;"
                                           // Farm: currency, capacity, per hour, upload speed
                                           "0,11,1,200,0,1,10,60,3,2,80,5,15,0,1000,100,10;"
                                           "0,11,2,400,0,2,20,120,3,2,90,5,15,0,2000,200,12;"
                                           // Database: -, capacity, upload speed
                                           "0,12,1,300,0,1,10,60,3,2,80,5,15,0,5000,10;"
                                           "0,13,1,300,0,1,10,60,3,2,80,5,15,1,500,50,10;"
                                           "0,14,1,300,0,1,10,60,3,2,80,5,15,1,800,10;"
                                           "0,15,1,250,0,1,10,60,3,2,120,8,15;"
                                           // Scanner: sensitivity
                                           "0,18,1,400,1,2,10,60,3,2,70,5,15,150;"
                                           // Library: capacity
                                           "0,24,1,400,0,1,10,60,3,2,70,5,15,12;"
                                           "@0,11,1,2;0,11,2,3;0,12,1,1;";

void NetworkFixture::SetUp() {
    CoreFixture::SetUp();
    Persistence::SaveNodeTypes(1, kTable);
    // These flags and the ones below are static and outlive a test, so each is set here and not
    // left to whatever the test before it did.
    AttackInfo::isMission = AttackInfo::isReplay = AttackInfo::isTestHack = false;
    AttackInfo::replayVersion = 1204;
    AttackInfo::replayVersion_Nodes = -1;
    NetFightControls::setFightPhase(NetFightPhase::Viewing);
    NetAdministrationControls::netManipulationDisabled = false;
    NetAdministrationControls::canSaveNet = true;
    NetNodeManager::dontRegisterAnyNodes = false;
    NetSaver::ResetRun();
    TutorialGControls::canShowProductionIndicators = false;
    // The player id appears in the address of each layout upload, where the saver tests search for
    // it.
    PlayerInfo::setPlayerId(42);
    PlayerInfo::setCurrency_gold(0);
    PlayerInfo::setCurrency_bitcoins(0);
}

void NetworkFixture::TearDown() {
    CoreFixture::TearDown();
}

// A Farm given as {3, 11, 2, -100, 1} becomes "3,9,11,2,-100,1;". Every record ends with a
// semicolon, the last one too, and an empty list gives an empty string.
std::string NetworkFixture::records(const std::vector<Record>& nodes) {
    std::string out;
    for (auto& r : nodes)
        out += fmt::format("{},9,{},{},{},{};", r.id, r.type, r.level, r.buildTime, r.builders);
    return out;
}

// Edges name places in the list, counted from 0, and not server ids. Two nodes with ids 1 and 2
// and the edge {0, 1} give "0*0*0_8*0*4_|0*1_|1_2_". Nodes stand 8 apart on the first axis and
// alternate between 0 and 4 on the third, so no two share a position.
std::string NetworkFixture::layout(const std::vector<Record>& nodes, const std::vector<std::pair<int, int>>& edges) {
    std::string out;
    for (size_t i = 0; i < nodes.size(); ++i)
        out += fmt::format("{}*0*{}_", static_cast<int>(i) * 8, static_cast<int>(i % 2) * 4);
    out += "|";
    for (auto [a, b] : edges)
        out += fmt::format("{}*{}_", a, b);
    out += "|";
    for (auto& r : nodes)
        out += fmt::format("{}_", r.id);
    return out;
}

bool NetworkFixture::build(SceneType scene, const std::vector<Record>& nodes,
                           const std::vector<std::pair<int, int>>& edgeList) {
    // The scene comes first because the network is built into the one that is current. A false
    // result means the layout could not be made into a whole network, which some tests expect.
    enterScene(scene);
    return NetBuilder::BuildNet(text(nodes, edgeList));
}

// The last frame takes what is left: 0.05 s runs as 0.02, 0.02 and 0.01. Repeated subtraction
// leaves tiny remainders, and the 1e-9 limit keeps those from adding one more frame.
void NetworkFixture::passTime(double seconds) {
    constexpr double frame = 0.02;
    for (double left = seconds; left > 1e-9; left -= frame)
        pump(std::min(frame, left));
}

// Searches by server id, because places in the registry shift when a node is removed. An unknown
// id throws, so a wrong id fails the test with a message; if two nodes shared an id, the first
// would be returned.
NetNode& NetworkFixture::node(int serverId) {
    for (auto& n : NetNodeManager::allNodes)
        if (n && n->serverId == serverId) return *n;
    throw std::runtime_error(fmt::format("no node with server id {}", serverId));
}

std::set<std::pair<int, int>> NetworkFixture::edges() {
    std::set<std::pair<int, int>> out;
    for (auto& n : NetNodeManager::allNodes)
        for (auto& m : n->neighbors) {
            // Neighbours are stored on both nodes, so each edge is met twice. The check reports an
            // edge that is known to one end only.
            EXPECT_TRUE(m->HasNeighbor(n.get())) << "one-sided edge " << n->serverId << "-" << m->serverId;
            // Putting the lower id first makes both sightings the same pair, and the set keeps one
            // of them.
            out.insert({std::min(n->serverId, m->serverId), std::max(n->serverId, m->serverId)});
        }
    return out;
}

} // namespace zq::test
