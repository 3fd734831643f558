// The program windows' rules on a stock with a Compiler, an Evolver and a Library: compiling by tap and hold,
// deleting marked copies, an evolution that waits for its record's id, finishing an AI revival, and the badges.
#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_AIProgramWindow.h"
#include "administration/Ngui_Administration_CompilationProgressIndicator_Node.h"
#include "administration/Ngui_Administration_CompilerWindow.h"
#include "administration/Ngui_Administration_EvolverWindow.h"
#include "administration/Ngui_Administration_NodeInfoWindow.h"
#include "administration/Ngui_Administration_ProgramInfoWindow.h"
#include "administration/Ngui_Administration_ProgramUpgradeWindow.h"
#include "core/state/EconomyUtils.h"
#include "core/text/ML.h"
#include "network/model/NetNodeManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "programs/StockFixture.h"
#include "shell/ui/GenericDialogs.h"

namespace zq::test {
namespace {

using T = NetProgramType;

// Drives the program windows and list items directly, on top of the stock fixture, and checks the
// stock, the balances and the logged requests. An inactive controller holds the windows, so they
// can be found without loading an administration scene. Time moves only through step(), which lets
// a test stop in the middle of a compilation, a hold or a revival. Replies are given by the index
// of the request they answer, found with Last().
class ProgramWindowsTest : public StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        // The head-up display the controller refreshes reads the level table.
        Persistence::SaveLevelSystemTable("1,1,0,10;2,2,500,20;3,3,2000,30;");
        // The controller only as the scene's holder of its windows: it never starts, so it loads nothing.
        SceneObject& windows = Engine::createObject("Windows");
        // Must be inactive before the controller is added, or the component could start.
        windows.setActive(false);
        controls = &windows.addComponent<NetAdministrationControls>();
        // Set by hand because the controller never starts; TearDown() clears it again.
        NetAdministrationControls::instance = controls;
        controls->evolverWindow_inspector =
            &Engine::createObject("Evolver", &windows).addComponent<Ngui_Administration_EvolverWindow>();
        controls->compilerWindow_inspector =
            &Engine::createObject("Compiler", &windows).addComponent<Ngui_Administration_CompilerWindow>();
        PlayerInfo::setCurrency_credits(500);
    }
    void TearDown() override {
        // Cleared before the base fixture takes the scene down, so that the static doesn't outlive
        // the controller it points to.
        NetAdministrationControls::instance = nullptr;
        StockFixture::TearDown();
    }
    // Counts by substring, so the text should be long enough to fit one kind of request, such as a
    // parameter together with its id.
    int Sent(const std::string& part) const {
        int n = 0;
        for (size_t i = 0; i < sentCount(); ++i)
            n += request(i).url.find(part) != std::string::npos;
        return n;
    }
    int Last(const std::string& part) const {
        // Searches from the newest request back, so a repeated request yields its latest index.
        // With an empty log the loop starts at -1 and ends at once; callers must check for -1
        // before casting the result to size_t.
        for (int i = static_cast<int>(sentCount()) - 1; i >= 0; --i)
            if (request(static_cast<size_t>(i)).url.find(part) != std::string::npos) return i;
        return -1;
    }

    NetAdministrationControls* controls = nullptr;
};

TEST_F(ProgramWindowsTest, AnEvolutionWaitsForItsRecordsIdFromTheServer) {
    using W = Ngui_Administration_ProgramUpgradeWindow;
    AddNode(NetNodeType::Evolver, 1);
    // The server's answer may be the bare id or the id followed by ok; both must give 57.
    for (const std::string reply : {"57ok", "57"}) {
        // The second pass would otherwise find the record of the first, which already has its id.
        NetProgramManager::ClearProgramRecords();
        W::programType = T::Vir_Shuriken;
        // Developed at once: the record is there before the server has named it.
        W::ConfirmInstantEvolveProgram(100, 5, nullptr, 0);
        auto record = NetProgramManager::GetProgramRecord(T::Vir_Shuriken);
        ASSERT_TRUE(record);
        ASSERT_EQ(record->level(), 1);
        const int coins = PlayerInfo::currency_bitcoins();
        // The record is at level 1 but unnamed, so the call must end before paying; a request sent
        // now would carry the id -1.
        W::EvolveProgram();
        EXPECT_EQ(PlayerInfo::currency_bitcoins(), coins) << "nothing paid for a record without an id";
        EXPECT_EQ(Sent("upgrade_program=1&id=-1"), 0);
        const int created = Last("program_create_and_finish=1");
        ASSERT_GE(created, 0);
        // The loop variable hides the fixture's method of the same name, hence this->.
        this->reply(static_cast<size_t>(created), 200, reply);
        EXPECT_EQ(record->serverId, 57) << reply;
        // Shows that nothing else stands in the way, so the missing id alone held back the first
        // attempt.
        ASSERT_EQ(NetProgramTypeMethods::GetEvolvementBlocker(T::Vir_Shuriken), ProgramEvolvementBlocker::None);
        W::EvolveProgram();
        EXPECT_LT(PlayerInfo::currency_bitcoins(), coins);
        EXPECT_GE(Last("upgrade_program=1&id=57"), 0);
        EXPECT_TRUE(record->evolvementInProgress());
    }
}

TEST_F(ProgramWindowsTest, AFinishedRevivalIsNeitherChargedNorSent) {
    auto& view = Engine::createObject("AI").addComponent<Ngui_Administration_AIProgramWindow_SubView>();
    view.programType = T::AI_Offensive;
    AddNode(NetNodeType::AIOffensive, 1);
    // The first field is the record's server id, the third the program type and the fourth the
    // level: id 9, type 22, level 1.
    std::string lost = "9,0,22,1,0,0";
    NetProgramManager::AddProgramRecord(T::AI_Offensive, &lost);
    view.Refresh();
    view.Revive();
    auto record = NetProgramManager::GetProgramRecord(T::AI_Offensive);
    ASSERT_GT(record->aiReviveTime(), 0);
    const int revive = Last("ai_program_revive=1&id=9");
    ASSERT_GE(revive, 0);

    // Asked while time is left; the revival ends before the answer.
    step(compileTime / 2);
    const int credits = PlayerInfo::currency_credits();
    // Together with the half before, one and a half compile times have passed and the revival is
    // over.
    step(compileTime);
    // Calls the yes handler directly, as if the question had stayed open. It has to look at the
    // time again, or the player would pay for a revival that is already complete.
    view.ConfirmFinishRevive();
    EXPECT_EQ(PlayerInfo::currency_credits(), credits);
    EXPECT_EQ(Sent("ai_program_finish_revive"), 0);

    // A finish confirmed in time charges what is left at that moment.
    record->setAiReviveTime(compileTime);
    step(compileTime / 2);
    // Worked out right before the confirmation with no step between, so both see the same time
    // left.
    const int price = EconomyUtils::RemainingTimeToCredits(record->aiReviveTime());
    view.ConfirmFinishRevive();
    EXPECT_EQ(PlayerInfo::currency_credits(), credits - price);
    EXPECT_GE(Last("ai_program_finish_revive=1&id=9"), 0);
}

// The revival's reply holds the stock as the server had it, before a compile change that waits for its quiet
// period: the change stays and is sent, and the reply's AI record is taken.
TEST_F(ProgramWindowsTest, AnAiRepliesStockKeepsACompileChangeNotSentYet) {
    using H = CompilationServerHandler;
    std::string shuriken = "1,0,4,1,0,0", lost = "9,0,22,1,0,0";
    NetProgramManager::AddProgramRecord(T::Vir_Shuriken, &shuriken);
    NetProgramManager::AddProgramRecord(T::AI_Offensive, &lost);
    AddNode(NetNodeType::AIOffensive, 1);
    // A queue long enough that one more copy waits for the quiet period; the server holds it all.
    H::suppressQueueSynchs = true;
    for (int i = 0; i < 10; ++i)
        NetProgramManager::CompileProgram(T::Vir_Shuriken);
    H::suppressQueueSynchs = false;
    // From here the queue counts as known to the server, so only the copy added later is a change.
    H::synched = true;
    H::SetLastSynchDataToCurrent();

    auto& view = Engine::createObject("AI").addComponent<Ngui_Administration_AIProgramWindow_SubView>();
    view.programType = T::AI_Offensive;
    view.Refresh();
    view.Revive();
    const int revive = Last("ai_program_revive=1&id=9");
    ASSERT_GE(revive, 0);
    // The eleventh copy, queued after the revival request went out and therefore unknown to its
    // reply.
    NetProgramManager::CompileProgram(T::Vir_Shuriken);
    step(1);
    EXPECT_EQ(Sent("queue_sync_new"), 0) << "the change waits";
    // The part after @ holds 1 + 1 + 8 = 10 copies of type 4, the queue without the eleventh. The
    // last field of the AI record, -30, means 30 s of revival left.
    this->reply(static_cast<size_t>(revive), 200, "1,0,4,1,0,0;9,0,22,1,1,-30@4,1,1;4,1,1;4,8,0");
    EXPECT_EQ(NetProgramManager::GetProgramRecord(T::AI_Offensive)->aiReviveTime(), 30);
    // Waiting copies and those in a thread are counted together, because the copies are spread
    // over both. Taking the reply's queue as it stands would give 10.
    EXPECT_EQ(NetProgramManager::GetProgramRecord(T::Vir_Shuriken)->numberToCompile() +
                  static_cast<int>(NetProgramManager::GetActiveCompilationTasks().size()),
              11);
    // Four seconds after the change the quiet period is over, and a single request carries the
    // full queue: type 4, 11 copies.
    step(3);
    ASSERT_EQ(Sent("queue_sync_new"), 1);
    const int sync = Last("queue_sync_new");
    EXPECT_NE(request(static_cast<size_t>(sync)).url.find("&data=4,11;"), std::string::npos)
        << request(static_cast<size_t>(sync)).url;
}

TEST_F(ProgramWindowsTest, ATapCompilesOneCopyAndAHoldKeepsCompiling) {
    OwnTwoTypes();
    auto& item = Engine::createObject("Program").addComponent<Ngui_Administration_Compilation_ProgramsListItem>();
    item.Init(T::Vir_Shuriken);
    ASSERT_EQ(NetProgramManager::GetCompilationBlocker(T::Vir_Shuriken), ProgramCompilationBlocker::None);
    const int coins = PlayerInfo::currency_bitcoins();
    // Returns the copies bought since the start of the test, not by this press alone, hence the 1
    // + 4 below. The four of the hold come at the click time and 0.35, 0.50 and 0.65 s after it;
    // the next, at 0.80 s, would fall after the release. The small tolerance in the loop keeps
    // rounding from adding a step: 0.2 s is four steps and 1 s is twenty.
    auto press = [&](double seconds) {
        item.OnPress(true);
        for (double t = 0; t < seconds - 1e-6; t += 0.05)
            step(0.05);
        item.OnPress(false);
        return (coins - PlayerInfo::currency_bitcoins()) / compilePrice;
    };
    EXPECT_EQ(press(0.2), 1) << "a tap";
    // Held for a second: at the click time, 0.35 s later, then every 0.15 s.
    EXPECT_EQ(press(1.0), 1 + 4);
}

TEST_F(ProgramWindowsTest, DeletingCancelsWaitingCopiesBeforeCompiledOnes) {
    OwnTwoTypes();
    NetProgramManager::GetProgramRecord(T::Vir_Shuriken)->setNumberCompiled(5);
    // Both threads busy with Worms; one Shuriken waits.
    Compile(T::Vir_Worms, 2);
    // Queued after the Worms, which have taken the threads, so this copy has to wait.
    Compile(T::Vir_Shuriken, 1);
    ASSERT_EQ(Queued(T::Vir_Shuriken), 1);
    auto& window = *static_cast<Ngui_Administration_CompilerWindow*>(controls->compilerWindow_inspector.get());
    window.EditCompiledProgramsInventory();
    // Two are marked but only one is waiting, so the second has to come from the five compiled
    // ones, leaving 4.
    NetProgramManager::GetProgramRecord(T::Vir_Shuriken)->setNumberToRemove(2);
    const int coins = PlayerInfo::currency_bitcoins();
    // Saving only opens the question; the stock changes once yes is pressed.
    window.EditCompiledProgramsInventory_Save();
    auto* question = NguiWindowManager::instance()->yesNoDialog();
    ASSERT_NE(question, nullptr);
    question->ButtonPressed_Yes();
    EXPECT_EQ(Queued(T::Vir_Shuriken), 0);
    EXPECT_EQ(Compiled(T::Vir_Shuriken), 4);
    // One price comes back, not two: the compiled copy is deleted without a refund.
    EXPECT_EQ(PlayerInfo::currency_bitcoins(), coins + compilePrice) << "the waiting copy is refunded";
    const int deleted = Last("program_delete");
    ASSERT_GE(deleted, 0);
    // The request names the copies left, not those deleted: type 4, 4 compiled.
    EXPECT_NE(request(static_cast<size_t>(deleted)).url.find("data=4,4;"), std::string::npos)
        << request(static_cast<size_t>(deleted)).url;
    EXPECT_FALSE(Ngui_Administration_CompilerWindow::editModeEnabled);
}

TEST_F(ProgramWindowsTest, TheCompilerGridHasTwoRowsTheFirstOneTheLonger) {
    // An even and an odd number: 16 splits into 8 and 8, and 15 into 8 and 7, so the upper row has
    // 8 both times.
    for (int n : {16, 15}) {
        SceneObject& o = Engine::createObject("Compiler");
        o.setActive(false);
        auto& window = o.addComponent<Ngui_Administration_CompilerWindow>();
        window.programsListParent = &Engine::createObject("List", &o);
        // Stands in for the scene's item template and creates a bare list item under the given
        // parent.
        window.programsListItemTemplate = [](SceneObject* parent) -> SceneObject& {
            SceneObject& item = Engine::createObject("Item", parent);
            item.addComponent<Ngui_Administration_Compilation_ProgramsListItem>();
            return item;
        };
        // Default entries are enough, as the layout depends on how many programs there are.
        window.compilablePrograms.resize(static_cast<size_t>(n));
        window.Init();
        int top = 0;
        for (SceneObject* item : window.programsListParent->children())
            top += item->localPosition().y > window.yOffset;
        EXPECT_EQ(top, 8) << n;
        EXPECT_EQ(static_cast<int>(window.programListItems.size()), n);
        // Items fill the upper row first, so the ninth opens the lower row and must be back at the
        // left edge.
        EXPECT_FLOAT_EQ(window.programsListParent->children()[8]->localPosition().x, window.xOffset) << n;
    }
}

TEST_F(ProgramWindowsTest, TheCompileBadgeFollowsTheCompilerAsItIsNow) {
    OwnTwoTypes();
    // Level 3 gives three threads. With one copy compiling, one box is active, two are inactive
    // and the fourth is hidden.
    compiler->setLevel(3);
    Compile(T::Vir_Worms, 1);
    auto& o = Engine::createObject("Badge");
    auto& badge = o.addComponent<Ngui_Administration_CompilationProgressIndicator_Node>();
    badge.myPlacement = &Engine::createObject("Panel", &o);
    for (int i = 0; i < 4; ++i)
        badge.threadIndicators.emplace_back(
            &Engine::createObject("Box", badge.myPlacement.get()).addComponent<Sprite>());
    badge.Refresh();
    ASSERT_TRUE(badge.myPlacement->activeSelf());
    std::vector<std::string> boxes;
    for (auto& box : badge.threadIndicators)
        boxes.push_back(box->object().activeSelf() ? box->spriteName() : "hidden");
    EXPECT_EQ(boxes, (std::vector<std::string>{badge.activeThreadSpriteName, badge.inactiveThreadSpriteName,
                                               badge.inactiveThreadSpriteName, "hidden"}));

    // Under upgrade, the Compiler shows no badge even while copies compile.
    compiler->buildingInProgress = true;
    badge.Refresh();
    EXPECT_FALSE(badge.myPlacement->activeSelf());
    compiler->buildingInProgress = false;
    badge.Refresh();
    ASSERT_TRUE(badge.myPlacement->activeSelf());

    // Removed, the Compiler takes its badge with it.
    compiler->object().destroy();
    // Refresh() is not called here: the badge has to notice the loss in its own frame, and the
    // second step gives it one after the object is gone.
    step(0.05); // gone at the end of this frame
    step(0.05);
    EXPECT_FALSE(badge.myPlacement->activeSelf());
}

TEST_F(ProgramWindowsTest, StatisticsShowTheNextLevelsChangeWhereTheWindowAsksForIt) {
    // An Offensive AI and a Shuriken of two levels each, owned at level 1.
    LevelColumns one, two;
    two.strength = 12;
    two.installTime_I = 9;
    two.compileTime = 50;
    two.compilePrice = 25;
    // Saved before the scene is entered and the records are added, so that both meet the two-level
    // table.
    Persistence::SaveProgramTypes(4,
                                  ProgramTable({}, {LevelRecord(22, 1, one), LevelRecord(22, 2, two),
                                                    LevelRecord(shurikenId, 1, one), LevelRecord(shurikenId, 2, two)}));
    NetAdministrationControls::instance = nullptr; // goes with the scene
    enterScene(SceneType::Administration);
    std::string ai = "9,0,22,1,1,0", shuriken = "1,0,4,1,0,0";
    NetProgramManager::AddProgramRecord(T::AI_Offensive, &ai);
    NetProgramManager::AddProgramRecord(T::Vir_Shuriken, &shuriken);
    std::vector<Ref<Ngui_Administration_InfoItem_Stat>> rows;
    for (int i = 0; i < 7; ++i) {
        auto& row = Engine::createObject("Row").addComponent<Ngui_Administration_InfoItem_Stat>();
        row.statName = &Engine::createObject("Name", &row.object()).addComponent<Label>();
        row.statValue = &Engine::createObject("Value", &row.object()).addComponent<Label>();
        row.upgrade = &Engine::createObject("Gain", &row.object()).addComponent<Label>();
        rows.emplace_back(&row);
    }
    auto shown = [&] {
        std::vector<std::string> out;
        // A hidden row becomes a dash, the others value and gain with a space between, so an empty
        // gain leaves a trailing space.
        for (auto& row : rows)
            out.push_back(row->object().activeSelf() ? row->statValue->text() + " " + row->upgrade->text() : "-");
        return out;
    };
    const std::string s = ML::Text("programStats_suffix_seconds");
    ProgramStatRows::Show(rows, T::AI_Offensive, true);
    // Strength goes from 8 to 12 and the price from 20 to 25. Compiling drops from 60 s to 50 s
    // and shows -10. The install time column counts tenths of a second: 9 is 0.9 s, which is 0.1
    // less than the 1 s of level 1.
    EXPECT_EQ(shown(), (std::vector<std::string>{"8 +4", "1" + s + " -0.1", "-",
                                                 ML::TimeToShortString(60) + " -" + ML::TimeToShortString(10), "20 +5",
                                                 "-", "-"}));
    // Uses the same rows again, so the gains written by the first call have to be emptied and not
    // merely left alone.
    ProgramStatRows::Show(rows, T::Vir_Shuriken, false);
    EXPECT_EQ(shown()[0], "8 ") << "no change shown where the window does not ask for it";
}

} // namespace
} // namespace zq::test
