// The world's windows as their layouts make them: the daily goals with their fade, selection and discard, the
// finished goals shown one by one, the rankings' rows, and the news ticker's draw and texts.
#include <gtest/gtest.h>
#include <map>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Tween.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiRoot.h"
#include "scenes/world/WorldWindows.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "support/CoreFixture.h"
#include "world/GoalManager.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_FinishedGoalsWindow.h"
#include "world/Ngui_World_ConsoleWindow.h"
#include "world/Ngui_World_GoalsWindow.h"
#include "world/Ngui_World_News.h"

namespace zq::test {
namespace {

// Builds the world's windows through WorldWindows under one UI root and checks what their labels,
// rows and buttons do. SetUp stores the level and goal tables and the country names before a
// window is built, since the rows take their texts from them. Tests then feed records through
// GoalManager or a window's Init(), press the buttons and pump frames so that slides and steps can
// run. sentCount() taken before an action separates its requests from earlier ones. NewsTickerTest
// adds a ticker of a chosen width on the same base.
class WorldWindowsTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        enterScene(SceneType::World);
        PlayerInfo::setPlayerId(7);
        PlayerInfo::setLogin("Marlowe");
        PlayerInfo::setExperience(0);
        PlayerInfo::setCountryId(64);
        Persistence::SaveLevelSystemTable("1,1,0,10;2,2,100,20;3,3,1000,30;");
        PlayerLevelSystem::ForceReinit();
        // A goal type is id, name, amount needed and reward. Goal "11,x,1,2" is thus goal 11 of
        // type 1 with progress 2, shown as "2/5" with reward 20.
        Persistence::SaveGoalTypes("1,win_hacks,5,20;2,loot_mixers,3,10;");
        GoalManager::ForceReinit();
        for (const auto& [term, text] :
             std::map<std::string, std::string>{{"country_64", "Germany"}, {"country_65", "Ghana"}})
            LocalisationStore::setTranslation(term, 0, text);
        ui = &Engine::createObject("UI").addComponent<UiRoot>().object();
    }
    // Reads one named label from each row of a list. Rows waiting to be destroyed are still
    // children and are passed over, or a rebuilt list would show old and new rows together. Each
    // remaining row must have a child of that name with a Label.
    static std::vector<std::string> texts(ScrollView* view, const std::string& part) {
        std::vector<std::string> out;
        for (SceneObject* row : view->object().children())
            if (!row->destroyPending()) out.push_back(row->findChild(part)->getComponent<Label>()->text());
        return out;
    }
    // Lets a second of frames pass: slides and steps come to their end.
    void settle() {
        // 30 frames of 1/30 s rather than one long one, so that steps which take one frame each
        // also get their turns.
        for (int i = 0; i < 30; ++i)
            pump(1.0 / 30);
    }
    SceneObject* ui = nullptr;
};

TEST_F(WorldWindowsTest, GoalRowsShowTheFirstGoalsAndFadeInOnlyThoseNotSeenBefore) {
    auto& window = WorldWindows::buildGoals(*ui);
    ASSERT_EQ(window.goalItems.size(), 3u);
    auto content = [&](size_t i) { return window.goalItems[i]->goalContent.get(); };
    // An enabled tween marks a row that is fading in, that is, a goal absent from the stored id
    // list.
    auto isNew = [&](size_t i) { return window.goalItems[i]->newGoalTween->enabled(); };

    GoalManager::ManualReinit("11,x,1,2;12,x,2,0");
    window.Show();
    EXPECT_EQ(window.goalItems[0]->name->text(), "On a Roll");
    EXPECT_EQ(window.goalItems[0]->progress->text(), "2/5");
    EXPECT_EQ(window.goalItems[0]->reward->text(), "20");
    EXPECT_TRUE(content(1)->object().activeSelf());
    EXPECT_FALSE(content(2)->object().activeSelf()) << "two goals leave the third row empty";
    EXPECT_EQ(Persistence::GetLastAvailableGoalIds(), "11,12");
    EXPECT_TRUE(isNew(0));

    // Goal 12 moves up to the first row. Whether it is new depends on its id, not on the row, so
    // it stays opaque while 13 and 14 fade in.
    GoalManager::ManualReinit("12,x,2,0;13,x,1,0;14,x,1,0;15,x,2,0");
    window.Refresh(true);
    EXPECT_FALSE(isNew(0)) << "goal 12 was seen";
    EXPECT_EQ(content(0)->alpha(), 1);
    EXPECT_TRUE(isNew(1));
    // No frame has passed since Refresh, so the fade is still at its starting value.
    EXPECT_EQ(content(1)->alpha(), 0) << "faded in from nothing";
    EXPECT_EQ(Persistence::GetLastAvailableGoalIds(), "12,13,14") << "a fourth goal is neither shown nor stored";

    // The stored list is now "12,13,14". It is replaced at each refresh and does not grow, so a
    // goal that returns counts as new.
    GoalManager::ManualReinit("11,x,1,2");
    window.Refresh(true);
    EXPECT_TRUE(isNew(0)) << "goal 11 left the stored list at the last refresh";
}

TEST_F(WorldWindowsTest, ASelectedRowLiftsItsCardAndBaresItsDiscardButtonUntilDeselected) {
    auto& window = WorldWindows::buildGoals(*ui);
    GoalManager::ManualReinit("11,x,1,2;12,x,2,0");
    window.Show();
    auto& first = *window.goalItems[0];
    auto& second = *window.goalItems[1];
    // Taken before the first click, so the lift and the return are measured from the layout's own
    // position.
    const float rest = first.itemBody->localPosition().y;
    first.clickableBody->OnClick();
    EXPECT_TRUE(first.selected);
    EXPECT_TRUE(first.discardButtonObject->activeSelf());
    settle();
    EXPECT_FLOAT_EQ(first.itemBody->localPosition().y, rest + Ngui_World_GoalsWindowItem::kSlideHeight);
    second.clickableBody->OnClick();
    EXPECT_FALSE(first.selected) << "one row is selected at a time";
    EXPECT_TRUE(second.selected);
    // 0.1 s leaves the card partway up, so the next click turns it round in the middle of the
    // slide.
    pump(0.1);
    second.clickableBody->OnClick();
    EXPECT_FALSE(second.selected);
    // The discard button lies under the card and may disappear only once the card is back, so
    // after 0.05 s it is still active.
    pump(0.05);
    EXPECT_TRUE(second.discardButtonObject->activeSelf()) << "still sliding back";
    settle();
    EXPECT_FALSE(first.discardButtonObject->activeSelf());
    EXPECT_FALSE(second.discardButtonObject->activeSelf());
    EXPECT_FLOAT_EQ(first.itemBody->localPosition().y, rest);

    // A second tap in the very next frame, before the card began to slide.
    first.clickableBody->OnClick();
    // A frame of zero length passes without moving the card. With nothing to slide back, the
    // button has to be hidden at once.
    pump(0);
    first.clickableBody->OnClick();
    pump(0.01);
    EXPECT_FALSE(first.discardButtonObject->activeSelf()) << "deselected before it began to slide";
}

TEST_F(WorldWindowsTest, DiscardingAsksFirstAndEmptiesTheRow) {
    auto& window = WorldWindows::buildGoals(*ui);
    GoalManager::ManualReinit("11,x,1,2;12,x,2,0");
    window.Show();
    auto& row = *window.goalItems[0];
    auto* dialog = NguiWindowManager::instance()->yesNoDialog();
    // Building and showing the window may have sent requests of their own, so only the difference
    // counts.
    const size_t before = sentCount();
    row.DiscardGoal();
    ASSERT_TRUE(dialog->object().activeSelf());
    dialog->ButtonPressed_No();
    EXPECT_EQ(sentCount(), before);
    EXPECT_EQ(GoalManager::goalInstances().size(), 2u) << "no changes nothing";
    row.DiscardGoal();
    dialog->ButtonPressed_Yes();
    ASSERT_EQ(sentCount(), before + 1);
    // The yes rejects goal 11 by its own id, not by its type or its row number.
    EXPECT_NE(request(before).url.find("?goal_reject&id=11"), std::string::npos);
    EXPECT_EQ(GoalManager::goalInstances().size(), 1u);
    // The row is cleared without waiting for a server reply, and goal 12 does not move up into it.
    EXPECT_EQ(row.associatedGoal, nullptr);
    EXPECT_FALSE(row.goalContent->object().activeSelf());
}

TEST_F(WorldWindowsTest, FinishedGoalsAreShownOneAfterAnotherAndTheWindowClosesAfterTheLast) {
    auto& window = WorldWindows::buildFinishedGoals(*ui);
    // Both goals are short of their amounts, 4 of 5 and 2 of 3. The window shows whatever
    // finishedGoals holds and does not check progress.
    GoalManager::ManualReinit("11,x,1,4;12,x,2,2");
    // Filled before ShowWindow, because the window starts with the first entry of this list when
    // it opens.
    Ngui_FinishedGoalsWindow::finishedGoals = GoalManager::goalInstances();
    NguiWindowManager::ShowWindow(NguiWindowType::FinishedGoalsWindow, false);
    settle();
    EXPECT_EQ(window.name->text(), "On a Roll");
    EXPECT_EQ(window.rewardLabel->visibleText(), "20 credits are yours.");
    window.confirmButton->OnClick();
    // If this tap counted, the window would pass over the second goal and be closed by the time
    // the frames have run.
    window.confirmButton->OnClick(); // a second tap while the step runs changes nothing
    settle();
    EXPECT_EQ(window.name->text(), "Coin Sweeper");
    EXPECT_EQ(NguiWindowManager::GetActiveWindowType(), NguiWindowType::FinishedGoalsWindow);
    window.confirmButton->OnClick();
    settle();
    EXPECT_NE(NguiWindowManager::GetActiveWindowType(), NguiWindowType::FinishedGoalsWindow);
}

TEST_F(WorldWindowsTest, LaddersColourTheOwnRowAndAddItWithoutANumberWhenUnlisted) {
    auto& window = WorldWindows::buildRankings(*ui);
    PlayerInfo::setReputation(90);
    std::string global;
    // Places 1 to 8 have falling reputations from 899 to 892. Place 7 carries the player's own id
    // 7, the others 101 to 108.
    for (int i = 1; i <= 8; ++i)
        global += std::to_string(i == 7 ? 7 : 100 + i) + ",nick" + std::to_string(i) + ",1000,65," +
                  std::to_string(900 - i) + ";";
    // \x01 stands for a comma inside a name, since a real comma would end the field. The literal
    // is split because "\x01a" would be read as the single character 0x1a. The record "x" and the
    // one with an empty experience field are broken.
    const std::string area = "101,Ann\x01"
                             "a,150,64,500;x;102,broken,,64,400;";
    // Four sections separated by '@': the area's players, the country's, the world's, and the
    // countries. The second is left empty here.
    window.Init(area + "@@" + global + "@64,9000;65,800;");
    const size_t before = sentCount();
    window.object().setActive(true);
    window.BestGlobalPlayersTabButtonDelegate();
    EXPECT_EQ(sentCount(), before) << "eight records need no download of their own";
    ScrollView* globalView = window.scrollView_globalBestPlayers.get();
    auto places = texts(globalView, "Place");
    ASSERT_EQ(places.size(), 8u) << "the player at place 7 gets no extra row";
    // Rows follow the places, so place 7 is child 6.
    auto* own = globalView->object().children().at(6)->getComponent<Ngui_World_Console_LadderListItem>();
    EXPECT_EQ(own->positionLabel->color(), own->playerColor);
    EXPECT_EQ(texts(globalView, "Country")[0], "Ghana");

    window.AreaBestPlayersTabButtonDelegate();
    ScrollView* playersView = window.scrollView_players.get();
    // The player's id is not among the area's records, so a row with an empty place is added after
    // Ann's.
    EXPECT_EQ(texts(playersView, "Place"), (std::vector<std::string>{"1.", ""}))
        << "a broken record is left out; the unlisted player closes the list";
    // The bracketed level follows from experience: Ann's 150 lies between the 100 of level 2 and
    // the 1000 of level 3, and the player's 0 gives level 1.
    EXPECT_EQ(texts(playersView, "Name"), (std::vector<std::string>{"[2] Ann,a", "[1] Marlowe"}));

    window.BestCountriesTabButtonDelegate();
    ScrollView* countriesView = window.scrollView_countries.get();
    EXPECT_EQ(texts(countriesView, "Name"), (std::vector<std::string>{"Germany", "Ghana"}));
    // The row's address is kept. A rebuilt list would have another object there even if its texts
    // were the same.
    SceneObject* firstCountryRow = countriesView->object().children()[0];
    window.AreaBestPlayersTabButtonDelegate();
    window.BestCountriesTabButtonDelegate();
    EXPECT_EQ(countriesView->object().children()[0], firstCountryRow) << "the countries are built once per download";
}

TEST_F(WorldWindowsTest, AShortOrMissingWorldLadderIsAskedForOnceARefreshAndNeverInTutorials) {
    auto& window = WorldWindows::buildRankings(*ui);
    // Two world records are few enough to call for a download; eight were not.
    window.Init("@@1,a,0,64,9;2,b,0,64,8;@");
    size_t before = sentCount();
    window.object().setActive(true);
    // The window has just been activated and is refreshed twice more while the first download is
    // unanswered. The open request must hold back the others.
    window.Refresh(true);
    window.Refresh(true);
    ASSERT_EQ(sentCount(), before + 1) << "four or fewer: one download, however often it refreshes meanwhile";
    EXPECT_NE(request(before).url.find("?ranking_get_all&id_player=7&id_country=64"), std::string::npos);
    reply(before, 200, "@@1,a,0,64,9;@");
    // The reply is again too short but must not start a download by itself, or a small ladder
    // would be requested without end.
    EXPECT_EQ(sentCount(), before + 1);
    window.Refresh(true);
    EXPECT_EQ(sentCount(), before + 2) << "still short: the next refresh asks again";

    enterScene(SceneType::Tutorial_E);
    auto& tutorial = WorldWindows::buildRankings(Engine::createObject("UI").addComponent<UiRoot>().object());
    // Counted anew, so that requests from entering the scene and building the window are left out.
    before = sentCount();
    tutorial.object().setActive(true);
    tutorial.Refresh(true);
    EXPECT_EQ(sentCount(), before);
}

TEST_F(WorldWindowsTest, TheOpenWindowAsksOnceForAShortLadderAndItsReplyAsksNothing) {
    auto& window = WorldWindows::buildRankings(*ui);
    SceneObject& controls = Engine::createObject("Controls");
    // Inactive until consoleWindow is set, so the controller has its window from the start.
    controls.setActive(false);
    controls.addComponent<NetWorldControls>().consoleWindow = &window;
    controls.setActive(true);
    window.Init("@@1,a,0,64,9;@");
    const size_t before = sentCount();
    NguiWindowManager::ShowWindow(NguiWindowType::World_Console, false);
    ASSERT_EQ(NguiWindowManager::GetActiveWindowType(), NguiWindowType::World_Console);
    // The controller sends requests of its own, so the ranking requests are picked out by URL.
    std::vector<size_t> rankings;
    for (size_t i = before; i < sentCount(); ++i)
        if (request(i).url.find("ranking_get_all") != std::string::npos) rankings.push_back(i);
    ASSERT_EQ(rankings.size(), 1u);
    // Two records are still a short ladder, the case in which a refresh caused by the reply could
    // ask again.
    reply(rankings[0], 200, "@@1,a,0,64,9;2,b,0,64,8;@");
    // Half a second of frames gives a delayed refresh time to show itself before the later
    // requests are searched.
    for (int i = 0; i < 5; ++i)
        pump(0.1);
    for (size_t i = rankings[0] + 1; i < sentCount(); ++i)
        EXPECT_EQ(request(i).url.find("ranking_get_all"), std::string::npos) << "asked again by its own reply";
    EXPECT_EQ(window.globalBestPlayers->size(), 2u);
}

TEST_F(WorldWindowsTest, TheBestPlayerOfTheCountryReachesTheNewsWithTheirOwnCharacters) {
    auto& window = WorldWindows::buildRankings(*ui);
    window.Init("@5,Zed\x01"
                "Jr,0,64,9;@@");
    // The stored name keeps its \x01; the comma appears only when Fill() builds the text for
    // display.
    EXPECT_EQ(NetWorldControls::bestPlayerInCountry, "Zed\x01"
                                                     "Jr");
    // \x03 stands for '@', which separates sections. The split is needed here because B and a are
    // hex digits and would join the escape.
    Ngui_World_News::serverNewsStats_bestHacker = "Ace\x03"
                                                  "Base";
    // <country> comes from the player's country 64. A \x01 in the line's own text turns into a
    // comma just as one in a name does.
    EXPECT_EQ(Ngui_World_News::Fill("<player> leads <country>; <player_best_world> the world\x01"
                                    " again"),
              "Zed,Jr leads Germany; Ace@Base the world, again");
}

class NewsTickerTest : public WorldWindowsTest {
protected:
    Ngui_World_News& ticker(float boxWidth) {
        auto& news = WorldWindows::buildNewsTicker(*ui);
        // Extents are measured from the centre, so half the width is stored: a box 700 wide gets
        // 350.
        news.newsBoxBounds.extents = {boxWidth / 2, 20};
        return news;
    }
    // Adds one line to the ticker and returns its text; the newest label is at the back.
    static std::string draw(Ngui_World_News& news) {
        news.Re();
        return news.newsLabels.back()->text();
    }
};

TEST_F(NewsTickerTest, LinesAreDrawnByWeightAndANamelessLineWaitsForItsName) {
    auto& news = ticker(1000);
    // A fixed seed makes the 4000 draws the same on each run, so the tolerance below cannot fail
    // by chance.
    Random::setSeed(5);
    news.allNews = {{100, 1, "one"}, {100, 3, "three"}};
    std::map<std::string, int> drawn;
    for (int i = 0; i < 4000; ++i) {
        for (auto& line : news.allNews)
            line.item1 = 100; // always eligible, to measure the weights alone
        ++drawn[draw(news)];
    }
    // Weights 3 and 1 should give about 3000 and 1000 of the 4000 draws, a ratio near 3.
    EXPECT_NEAR(static_cast<double>(drawn["three"]) / drawn["one"], 3.0, 0.3);

    // The name is static and may still hold the one an earlier test set.
    NetWorldControls::bestPlayerInCountry.clear();
    news.allNews = {{100, 1, "<player> rules"}, {100, 1, "plain"}};
    // Both lines have equal weight, so 20 draws in a row without the nameless one would be a one
    // in a million accident if it were eligible.
    for (int i = 0; i < 20; ++i) {
        for (auto& line : news.allNews)
            line.item1 = 100;
        EXPECT_EQ(draw(news), "plain");
    }
    // An item1 of 0 makes both lines ineligible. The draw then falls back to the whole list, so
    // the ticker still gets a line.
    news.allNews = {{0, 1, "a"}, {0, 1, "b"}};
    const std::string first = draw(news);
    EXPECT_TRUE(first == "a" || first == "b") << "with no line eligible, any line";
}

TEST_F(NewsTickerTest, AWideBoxWidensTheGapAndEachLineStartsAfterTheLast) {
    EXPECT_EQ(ticker(700).spacing(), 250);
    auto& wide = ticker(2100);
    EXPECT_EQ(wide.spacing(), 300);
    wide.allNews = {{100, 1, "first"}, {100, 1, "second"}};
    // Two draws, since the check compares the newest label with the one before it.
    for (int i = 0; i < 2; ++i)
        wide.Re();
    Label& previous = *wide.newsLabels[wide.newsLabels.size() - 2];
    Label& last = *wide.newsLabels.back();
    EXPECT_FLOAT_EQ(last.object().localPosition().x,
                    previous.object().localPosition().x + 300 + last.rectIn(*wide.scrollPanel).w);
}

} // namespace
} // namespace zq::test
