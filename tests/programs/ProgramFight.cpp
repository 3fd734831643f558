/*
 * Sets up a small fight network and advances it by hand for the program tests. SetUp saves the
 * node table and a program table without levels; a test then calls UsePrograms with its own
 * levels, Build, Phase and Install, and drives everything with Step. The packet list and the fight
 * phase are static and outlive a test, so they are reset around each one.
 */
#include "programs/ProgramFight.h"

#include <algorithm>
#include <fmt/format.h>

#include "core/state/Persistence.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNodeManager.h"
#include "programs/NetPacket.h"
#include "programs/NetProgramFactory.h"
#include "programs/NetProgramSettings.h"

namespace zq::test {

namespace {
// A level record of a node type: price and the like 0, neighbours 6, slots 3, firewall 100, no regeneration, SU
// buffer 20, then the type's own columns.
std::string NodeLevel(int type, const std::string& extra) {
    // The comma before the extra columns is written only when there are some, so a type without
    // them ends its record at the 20. The closing semicolon lets records be joined by plain
    // concatenation.
    return fmt::format("0,{},1,0,0,1,0,60,6,3,100,0,20{}{};", type, extra.empty() ? "" : ",", extra);
}
} // namespace

const std::string ProgramFight::kNodeTable =
    "nodes@" + NodeLevel(NodeId::Core, "50,1000,1000,1,1000,10") + NodeLevel(NodeId::Connection, "3") +
    NodeLevel(NodeId::Farm, "0,1000,100,10") + NodeLevel(NodeId::Database, "0,500,10") + NodeLevel(NodeId::Sentry, "") +
    NodeLevel(NodeId::BlackIce, "") + NodeLevel(NodeId::Guardian, "") + NodeLevel(NodeId::CodeGate, "") +
    NodeLevel(NodeId::Turret, "") + NodeLevel(NodeId::AIOffensive, "3") + NodeLevel(NodeId::AIDefensive, "3") +
    "@0,11,1,9;0,12,1,9;0,15,1,9;0,16,1,9;0,17,1,9;0,21,1,9;0,26,1,9;0,27,1,9;0,28,1,9;";

void ProgramFight::SetUp() {
    NetworkFixture::SetUp();
    Persistence::SaveNodeTypes(2, kNodeTable);
    UsePrograms({});
    ReplayRecorder::Reset();
    NetFightControls::activePackets.clear();
}

void ProgramFight::TearDown() {
    // The packets go before the base class takes the network down, and the phase returns to
    // Viewing so the next test does not start in a fight.
    NetFightControls::activePackets.clear();
    NetFightControls::setFightPhase(NetFightPhase::Viewing);
    NetworkFixture::TearDown();
}

void ProgramFight::UsePrograms(const std::vector<std::pair<int, LevelColumns>>& levels) {
    std::vector<std::string> types, records;
    // The loop relies on the ids running without gaps from Beam, 3, to AIStealth, 24. Every type
    // gets a type record, but only those passed in get a level. Each call saves a whole new table,
    // so levels from an earlier call are not kept.
    for (int id = ProgramId::Beam; id <= ProgramId::AIStealth; ++id)
        types.push_back(TypeRecord(id));
    for (const auto& [id, columns] : levels)
        records.push_back(LevelRecord(id, 1, columns));
    Persistence::SaveProgramTypes(3, ProgramTable(types, records));
}

void ProgramFight::Build(const std::vector<Record>& nodes, const std::vector<std::pair<int, int>>& edgeList) {
    // Built as a mission's network is, as it stands: these small networks need no Core.
    AttackInfo::isMission = true;
    ASSERT_TRUE(build(SceneType::Fight, nodes, edgeList));
    AttackInfo::isMission = false;
    // The distances below are matched to nodes by position in allNodes, so the indexes are renewed
    // first.
    NetNodeManager::ReindexAllNodes();
    // Hops from the Core, as the fight writes them when it prepares the network.
    const std::vector<int> distances = NetNodeManager::DistancesFromCoreNode();
    for (size_t i = 0; i < NetNodeManager::allNodes.size() && i < distances.size(); ++i)
        NetNodeManager::allNodes[i]->fightCtrl->distFromCore = distances[i];
    NetNodeManager::RecalculateToConnectionDistances(nullptr, {}, nullptr);
}

void ProgramFight::Phase(NetFightPhase phase) {
    NetFightControls::setFightPhase(phase);
}

void ProgramFight::Step() {
    // The clock moves before the nodes, and the nodes before the packets, so a packet fired by a
    // node in this step is already updated in it.
    ReplayRecorder::FUpdate(kStep);
    // The size is read again on each pass and no iterator is held, so the list may change while a
    // node updates.
    for (size_t i = 0; i < NetNodeManager::allNodes.size(); ++i)
        if (NetNode* n = NetNodeManager::allNodes[i].get()) n->fightCtrl->FUpdate(kStep);
    auto& packets = NetFightControls::activePackets;
    // Counting down, a packet added by another packet's update lands behind the index and waits
    // for the next step. The bounds check covers updates that shorten the list. Finished packets
    // are erased only after the loop, when no index is in use.
    for (int i = static_cast<int>(packets.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(packets.size())) continue;
        NetPacket* p = packets[static_cast<size_t>(i)].get();
        if (p && p->active) p->FUpdate();
    }
    std::erase_if(packets, [](const Ref<NetPacket>& p) { return !p || !p->active; });
}

std::shared_ptr<NetProgram> ProgramFight::Install(NetProgramType type, int serverId, int level) {
    auto program = NetProgramFactory::InstantiateProgram(type, level);
    // Null means either that the factory made no program or that the node refused it; tests assert
    // on the result to tell a failed set-up from a failed check.
    if (!program || !fc(serverId).InstallProgram(program)) return nullptr;
    return program;
}

NetNodeFightController& ProgramFight::fc(int serverId) {
    return *node(serverId).fightCtrl;
}

void ProgramFight::Side(int serverId, FightAffiliation side) {
    fc(serverId).SetAffiliation(side);
}

int ProgramFight::Travelling() {
    // A packet that has arrived but is still active is not counted.
    return static_cast<int>(
        std::count_if(NetFightControls::activePackets.begin(), NetFightControls::activePackets.end(),
                      [](const Ref<NetPacket>& p) { return p && p->active && p->stillTravelling(); }));
}

} // namespace zq::test
