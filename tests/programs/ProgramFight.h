#pragma once
// A fight scene with a small network, node and program tables of round numbers, and the fight's step taken by
// hand: the clock, every node in registry order, then the travelling packets from the newest to the oldest.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fight/NetFightPhase.h"
#include "network/NetworkFixture.h"
#include "network/behaviour/NetNodeFightController.h"
#include "programs/NetProgram.h"
#include "programs/ProgramTables.h"

namespace zq::test {

// Server ids of the node types in the table below.
namespace NodeId {
constexpr int Core = 7, Connection = 8, Farm = 11, Database = 12, Sentry = 15, BlackIce = 16, Guardian = 17,
              CodeGate = 21, Turret = 26, AIOffensive = 27, AIDefensive = 28;
}

// Server ids of the program types.
namespace ProgramId {
constexpr int Beam = 3, Shuriken = 4, Worms = 5, Blaster = 6, Shock = 7, DataLeech = 8, Cracker = 9, Maniac = 10,
              IceWall = 11, Protector = 12, Sentry = 13, BlackIce = 14, Guardian = 15, CodeGate = 16, Turret = 17,
              Access = 18, Portal = 19, Wraith = 20, Kraken = 21, AIOffensive = 22, AIDefensive = 23, AIStealth = 24;
}

class ProgramFight : public NetworkFixture {
protected:
    static constexpr float kStep = 0.04f;

    void SetUp() override;
    void TearDown() override;

    // Every node type at level 1: 3 slots, firewall 100, no regeneration, SU buffer 20; the Core's database 1000
    // uploaded at 10 a second.
    static const std::string kNodeTable;
    // Level records of program types, joined into a table with a type record each.
    void UsePrograms(const std::vector<std::pair<int, LevelColumns>>& levels);

    // A finished node of a server type.
    static Record N(int id, int type) { return {.id = id, .type = type, .level = 1, .buildTime = 0}; }
    void Build(const std::vector<Record>& nodes, const std::vector<std::pair<int, int>>& edges);

    static void Phase(NetFightPhase phase);
    // One fight step; Steps(n) takes n of them.
    void Step();
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            Step();
    }

    static std::shared_ptr<NetProgram> Install(NetProgramType type, int serverId, int level = 1);
    // Held as the node holds it, so that a program that removes itself inside a call the test makes lives on.
    template <class T> static std::shared_ptr<T> First(int serverId) {
        for (const auto& p : node(serverId).fightCtrl->installedPrograms)
            if (auto t = std::dynamic_pointer_cast<T>(p)) return t;
        return nullptr;
    }
    static NetNodeFightController& fc(int serverId);
    static void Side(int serverId, FightAffiliation side);
    // Packets still travelling.
    static int Travelling();
};

} // namespace zq::test
