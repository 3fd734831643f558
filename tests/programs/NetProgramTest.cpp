/*
 * Checks what the program base does on its own: installing, moving, duplicating, uninstalling and
 * sorting, and what the factory hands out. A probe program supplies adjustable times and records
 * the calls it gets, so the tests can see the order of state changes. Nothing moves by itself;
 * Steps advances the clock and then the programs of one node.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fight/NetFightControls.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/FightAffiliation.h"
#include "network/behaviour/NetNodeFightController.h"
#include "programs/NetProgram.h"
#include "programs/NetProgramFactory.h"
#include "programs/StockFixture.h"

namespace zq {
namespace {

using S = NetProgramState;

// A program that records what the base does to it.
class ProbeProgram : public NetProgram {
public:
    float installTime = 1;
    std::vector<std::pair<S, S>> changes;
    // Raised whenever the base asks for the sound, so it counts the runs of the uninstallation.
    int uninstallSounds = 0;
    bool wantsCopies = false;

    NetProgramType GetProgramType() const override { return NetProgramType::Vir_Shuriken; }
    int GetProgramPriority() const override { return 2; }
    bool CanBeOverwrittenBy(const NetProgram&) const override { return false; }
    float GetInstallTime() const override { return installTime; }
    std::string GetSpriteName() const override { return ""; }
    std::string GetUninstallationSound() const override {
        // The method is const in the base; the cast is well defined because the probes are created
        // non-const.
        ++const_cast<ProbeProgram*>(this)->uninstallSounds;
        return "";
    }
    void StateChanged(S prev, S act) override { changes.emplace_back(prev, act); }
    bool IsInterestedInDuplicating() const override { return wantsCopies; }
    float GetDuplicationTime() const override { return 3; }
};

class NetProgramTest : public test::StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        ReplayRecorder::Reset();
        NetFightControls::setFightPhase(NetFightPhase::Brute);
        a = &FightNode(FightAffiliation::Attacker);
        b = &FightNode(FightAffiliation::Attacker);
    }
    // Fixed steps of the fight: the clock first, then the node's programs.
    void Steps(int n, NetNode& node) {
        for (int i = 0; i < n; ++i) {
            ReplayRecorder::FUpdate(ReplayRecorder::fixedStep);
            // A copy, because a program may leave the node during its own FUpdate and change the
            // list under the loop. It also keeps that program alive until the loop ends.
            auto programs = node.fightCtrl->installedPrograms;
            for (auto& p : programs)
                p->FUpdate(ReplayRecorder::fixedStep);
        }
    }
    // The step in which the installation finished, counted from the first after Init.
    int StepsToInstall(float seconds) {
        auto p = std::make_shared<ProbeProgram>();
        p->installTime = seconds;
        a->fightCtrl->InstallProgram(p);
        int steps = 0;
        while (p->state() == S::Installing && steps < 1000) {
            Steps(1, *a);
            ++steps;
        }
        // Takes the probe off again, so that the next call does not find it on the node.
        a->fightCtrl->UninstallProgram(p.get());
        return steps;
    }

    NetNode* a = nullptr;
    NetNode* b = nullptr;
};

TEST_F(NetProgramTest, InstallationsCountSingleFloatSteps) {
    // 12 steps make 0.48 s, 13 make 0.52 s.
    EXPECT_EQ(StepsToInstall(0.5f), 13);
    EXPECT_EQ(StepsToInstall(1), 25);
    // Fifty added steps come to slightly less than 2 s.
    EXPECT_EQ(StepsToInstall(2), 51);
}

TEST_F(NetProgramTest, ARunningInstallationIsNotRestarted) {
    auto p = std::make_shared<ProbeProgram>();
    p->installTime = 2;
    a->fightCtrl->InstallProgram(p);
    EXPECT_EQ(p->stableSortHelper, 1);
    Steps(15, *a);
    float done = p->actInstallTime;
    // Ignored while an installation runs: neither the length of 2 s nor the 0.6 s done changes.
    p->StartInstallation(5);
    EXPECT_FLOAT_EQ(p->totalInstallTime, 2);
    EXPECT_FLOAT_EQ(p->actInstallTime, done);
    // Init again takes a new counter and length, but keeps the time done.
    p->installTime = 4;
    p->Init(*a);
    EXPECT_EQ(p->stableSortHelper, 2);
    EXPECT_FLOAT_EQ(p->totalInstallTime, 4);
    EXPECT_FLOAT_EQ(p->actInstallTime, done);

    p->RescaleInstallTimeIfCurrentlyInstalling(0.5f);
    EXPECT_FLOAT_EQ(p->totalInstallTime, 2);
    // Rescaling shortens the time done along with the total: 0.6 of 4 s becomes 0.3 of 2 s, so the
    // progress stays at 0.15 and does not jump.
    EXPECT_FLOAT_EQ(p->GetInstallProgress(), done / 4);
    EXPECT_FLOAT_EQ(p->GetDuplicateProgress(), 0);

    // An installation of no length is complete before its first step.
    auto instant = std::make_shared<ProbeProgram>();
    instant->installTime = 0;
    b->fightCtrl->InstallProgram(instant);
    // A length of 0 counts as complete instead of dividing 0 by 0.
    EXPECT_FLOAT_EQ(instant->GetInstallProgress(), 1);
}

TEST_F(NetProgramTest, AFreshCopyMovesThroughUninstalledAndArrivesByTheClock) {
    ClockTo(50); // 2.00 s
    auto copy = std::make_shared<ProbeProgram>();
    // A null source means that the copy comes from no node. It still passes through Uninstalled,
    // so the uninstallation runs once for a program that was not installed before.
    b->fightCtrl->MoveProgram(copy, nullptr);
    ASSERT_EQ(copy->changes.size(), 2u);
    EXPECT_EQ(copy->changes[0], std::make_pair(S::Uninited, S::Uninstalled));
    EXPECT_EQ(copy->changes[1], std::make_pair(S::Uninstalled, S::Moving));
    EXPECT_EQ(copy->uninstallSounds, 1);
    EXPECT_FALSE(copy->moveRepresentation);
    // 24 steps end at 2.96 s, one step short of the 1 s that the move takes.
    Steps(24, *b);
    EXPECT_EQ(copy->state(), S::Moving);
    Steps(1, *b); // 3.00 s
    EXPECT_EQ(copy->state(), S::Installing);
    // The step of arrival adds no installation time.
    EXPECT_FLOAT_EQ(copy->actInstallTime, 0);
}

TEST_F(NetProgramTest, UninstallingItselfRunsTwiceBeingRemovedRunsOnce) {
    auto self = std::make_shared<ProbeProgram>();
    a->fightCtrl->InstallProgram(self);
    // Uninstalling from the program's side runs the uninstallation twice, so whatever it does has
    // to bear repeating. The local pointer keeps the probe alive after the node has let it go.
    self->Uninstall();
    EXPECT_EQ(self->uninstallSounds, 2);
    EXPECT_EQ(self->state(), S::Uninstalled);
    EXPECT_TRUE(a->fightCtrl->installedPrograms.empty());

    auto removed = std::make_shared<ProbeProgram>();
    a->fightCtrl->InstallProgram(removed);
    a->fightCtrl->UninstallProgram(removed.get());
    EXPECT_EQ(removed->uninstallSounds, 1);
    EXPECT_EQ(removed->state(), S::Uninstalled);
}

TEST_F(NetProgramTest, ADuplicationRunsOnAndIsNotRestarted) {
    auto p = std::make_shared<ProbeProgram>();
    p->wantsCopies = true;
    p->installTime = 0.5f;
    a->fightCtrl->InstallProgram(p);
    Steps(13, *a);
    // The choice falls on duplicating because the probe wants copies.
    p->SuspendOrDuplicate();
    ASSERT_EQ(p->state(), S::Duplicating);
    Steps(10, *a);
    float done = p->actDuplicateTime;
    // Asking again does not reset the 0.4 s already done.
    p->Duplicate();
    EXPECT_FLOAT_EQ(p->actDuplicateTime, done);
    EXPECT_FLOAT_EQ(p->totalDuplicateTime, 3);
}

TEST_F(NetProgramTest, EqualPrioritiesKeepTheOrderOfTheirCounters) {
    auto first = std::make_shared<ProbeProgram>(), second = std::make_shared<ProbeProgram>();
    b->fightCtrl->InstallProgram(first);
    a->fightCtrl->InstallProgram(second);
    // The later one arrives first on b, by a move; its counter still sorts it after.
    a->fightCtrl->UninstallProgram(second.get());
    b->fightCtrl->MoveProgram(second, a);
    // Both have priority 2, so only the counters decide: second got the later one and keeps its
    // place behind first after the move.
    b->fightCtrl->SortInstalledPrograms();
    ASSERT_EQ(b->fightCtrl->installedPrograms.size(), 2u);
    EXPECT_EQ(b->fightCtrl->installedPrograms[0], first);
}

TEST_F(NetProgramTest, TheFactoryMakesNothingAtLevelZeroOrOfNoType) {
    using T = NetProgramType;
    // Level 0 is a record of a program not developed yet: it has no copy to fight with.
    EXPECT_EQ(NetProgramFactory::InstantiateProgram(T::Vir_Shuriken, 0), nullptr);
    EXPECT_EQ(NetProgramFactory::InstantiateProgram(T::Empty, 1), nullptr);
    EXPECT_EQ(NetProgramFactory::InstantiateProgram(static_cast<T>(24), 1), nullptr);
    auto turret = NetProgramFactory::InstantiateProgram(T::Sec_Turret, 3);
    ASSERT_TRUE(turret);
    EXPECT_EQ(turret->GetProgramType(), T::Sec_Turret);
    EXPECT_EQ(turret->level, 3);
    // A program from the factory has its type and level but belongs to no node yet; the counter
    // stays at -1 until Init hands one out.
    EXPECT_EQ(turret->state(), S::Uninited);
    EXPECT_EQ(turret->stableSortHelper, -1);
}

} // namespace
} // namespace zq
