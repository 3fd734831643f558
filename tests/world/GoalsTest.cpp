// Daily goals: their types, the player's instances, progress counted here and sent, and what a failed request
// leaves behind.
#include <gtest/gtest.h>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "platform/scene/Engine.h"
#include "shell/start/Globals.h"
#include "support/CoreFixture.h"
#include "world/GoalManager.h"
#include "world/Ngui_FinishedGoalsWindow.h"

namespace zq::test {
namespace {

// GoalManager is static, so SetUp gives it fresh types and each test supplies its own instances,
// through ManualReinit or as the reply to a request. Requests are counted from a sentCount() taken
// just before the step under test, so that whatever was sent earlier does not matter.
class GoalsTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        enterScene(SceneType::World);
        PlayerInfo::setPlayerId(7);
        // Type 1 wins five hacks; type 2 loots mixers (written in capitals); type 3 is of no known category.
        Persistence::SaveGoalTypes("1,win_hacks,5,20;2,LOOT_MIXERS,3,10;3,collect_stamps,2,5;");
        // Must follow SaveGoalTypes, as it makes the manager read the types that are stored at
        // this moment.
        GoalManager::ForceReinit();
        // The finished-goal report names the player's level.
        Persistence::SaveLevelSystemTable("1,1,0,10;2,2,100,20;");
        PlayerLevelSystem::ForceReinit();
    }
    // Cuts the command out of each url from index `from` on: what stands between the '?' and
    // "&app_version", for example "goal_update&id=11&record=5". The rest of the url is left out so
    // that the expectations need not spell it out.
    std::vector<std::string> sentCommands(size_t from) const {
        std::vector<std::string> out;
        for (size_t i = from; i < sentCount(); ++i) {
            const std::string& url = request(i).url;
            auto q = url.find('?');
            out.push_back(url.substr(q + 1, url.find("&app_version") - q - 1));
        }
        return out;
    }
};

TEST_F(GoalsTest, TypesOfUnknownCategoriesAreDroppedAndCategoriesIgnoreCase) {
    // Three types were saved and collect_stamps is dropped, so the lookup of id 3 below gives
    // null, which a caller must expect.
    ASSERT_EQ(GoalManager::goalTypes().size(), 2u);
    EXPECT_EQ(GoalManager::GetGoalTypeById(2)->goalCategory, GoalCategory::loot_mixers);
    EXPECT_EQ(GoalManager::GetGoalTypeById(3), nullptr);
}

TEST_F(GoalsTest, ProgressIsClampedAndEveryChangeIsSentAtOnce) {
    // Of the fields, the first is the instance id, the third the type and the fourth the progress:
    // goal 11 stands at 4 of 5, goal 12 at 0 of 3.
    GoalManager::ManualReinit("11,x,1,4;12,x,2,0");
    size_t before = sentCount();
    GoalManager::IncrementGoalOfCategory(GoalCategory::win_hacks, 3);
    GoalManager::IncrementGoalOfCategory(GoalCategory::win_hacks, 1);
    GoalManager::IncrementGoalOfCategory(GoalCategory::win_hacks, 0);
    GoalManager::IncrementGoalOfCategory(GoalCategory::loot_mixers, 1);
    GoalManager::IncrementGoalOfCategory(GoalCategory::loot_mixers, 1);
    EXPECT_EQ(sentCommands(before),
              (std::vector<std::string>{"goal_update&id=11&record=5", "goal_update&id=12&record=1",
                                        "goal_update&id=12&record=2"}))
        << "4 + 3 stops at 5; a further gain and a gain of 0 send nothing; two gains send two values";
}

TEST_F(GoalsTest, AFinishedGoalIsPaidAndSendsNoMore) {
    GoalManager::ManualReinit("11,x,1,4");
    size_t before = sentCount();
    GoalManager::IncrementGoalOfCategory(GoalCategory::win_hacks, 1);
    // The server's answer to the progress report marks the goal as finished and carries the
    // credits paid for it.
    reply(before, 200, "finished,345");
    pump();
    EXPECT_EQ(PlayerInfo::currency_credits(), 345);
    auto finished = GoalManager::GetFinishedGoals();
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->size(), 1u);
}

TEST_F(GoalsTest, FinishedGoalsAreHandedToTheirWindowAndTheServersNewListIsAskedFor) {
    auto& globals = Engine::createObject("Globals").addComponent<Globals>();
    SceneObject& windowObject = Engine::createObject("FinishedGoals");
    globals.finishedGoalsWindow_inspector = &windowObject.addComponent<Ngui_FinishedGoalsWindow>();
    GoalManager::ManualReinit("11,x,1,4;12,x,2,0");
    // With nothing finished this call must change nothing: no window opens and the instances stay
    // valid.
    GoalManager::ShowFinishedGoals();
    EXPECT_NE(NguiWindowManager::GetActiveWindowType(), NguiWindowType::FinishedGoalsWindow);
    EXPECT_TRUE(GoalManager::goalInstancesReady()) << "nothing finished: the goals stay";
    size_t before = sentCount();
    GoalManager::IncrementGoalOfCategory(GoalCategory::win_hacks, 1);
    reply(before, 200, "finished,40");
    GoalManager::ShowFinishedGoals();
    ASSERT_EQ(Ngui_FinishedGoalsWindow::finishedGoals.size(), 1u);
    EXPECT_EQ(Ngui_FinishedGoalsWindow::finishedGoals[0]->serverId, 11);
    EXPECT_EQ(NguiWindowManager::GetActiveWindowType(), NguiWindowType::FinishedGoalsWindow);
    // Handing over the finished goals makes the instances invalid and asks for a new list, so two
    // requests follow `before`: the progress report, then goal_by_player.
    EXPECT_FALSE(GoalManager::goalInstancesReady());
    ASSERT_EQ(sentCount(), before + 2);
    EXPECT_NE(request(before + 1).url.find("goal_by_player"), std::string::npos);
}

TEST_F(GoalsTest, InstancesAreAskedForOnceAndEveryWaitingCallbackRunsInOrder) {
    GoalManager::InvalidateGoalInstances();
    size_t before = sentCount();
    std::vector<int> calls;
    // The first call sends the request and the other two only wait for the same answer. `i` is
    // captured by value so that each callback records its own number, `calls` by reference, so it
    // must live until the reply is handled.
    for (int i = 0; i < 3; ++i)
        GoalManager::GetCurrentGoalInstances([&calls, i](const auto&) { calls.push_back(i); });
    ASSERT_EQ(sentCount(), before + 1);
    EXPECT_NE(request(before).url.find("goal_by_player&id_player=7"), std::string::npos);
    reply(before, 200, "11,x,1,2;12,x,9,0;13,x,2,1");
    pump();
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(GoalManager::goalInstances().size(), 2u) << "an instance of an unknown type is left out";
}

TEST_F(GoalsTest, AFailedRequestIsAskedAgainAtTheNextUse) {
    GoalManager::InvalidateGoalInstances();
    size_t before = sentCount();
    // A null callback is allowed and still starts the request.
    GoalManager::GetCurrentGoalInstances(nullptr);
    // An error that reaches the caller (the fatal kinds take the game back to the start scene instead).
    reply(before, 500, "InvalidTargetException");
    pump();
    EXPECT_FALSE(GoalManager::goalInstancesReady());
    // The failure must clear this flag as well: if the download still counted as running, the next
    // call would wait for an answer that never comes.
    EXPECT_FALSE(GoalManager::goalInstancesCurrentlyDownloading());
    GoalManager::GetCurrentGoalInstances(nullptr);
    EXPECT_EQ(sentCount(), before + 2);

    // A failed progress report makes the instances invalid, so that the server's own list replaces them.
    reply(before + 1, 200, "11,x,1,2");
    pump();
    size_t update = sentCount();
    GoalManager::IncrementGoalOfCategory(GoalCategory::win_hacks, 1);
    reply(update, 500, "InvalidTargetException");
    pump();
    EXPECT_FALSE(GoalManager::goalInstancesReady());
}

} // namespace
} // namespace zq::test
