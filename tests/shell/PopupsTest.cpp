// The toast's timing and the popup messages: shown once per identifier, laid out, clicked, and carried over a
// return to the administration scene through the stored list, whose bad records are skipped.
#include <filesystem>
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "core/state/Persistence.h"
#include "platform/audio/Audio.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiRoot.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"

namespace zq::test {
namespace {

using Panel = Ngui_TransparentPopupPanel;
// Checks the toast's fade and the whole life of popup messages: shown, refused as duplicates, laid
// out, clicked, removed and stored. The fixture registers two scenes whose builder makes a new
// panel and toast at each load, so what survives a scene change has to pass through the preference
// stores. A test therefore loads a scene first and then uses the static calls, which reach the
// current panel. Time passes in frames of 1/60 s. The store's record format is tested separately,
// without a scene.
constexpr float kMessageHeight = 40;

TEST(PopupStore, RecordsThatCannotBeReadAreSkippedAndTheIdentifierIsOptional) {
    // S ends a record and F a field. They are joined on as strings because a letter such as 'a' or
    // 'b' directly after "\x01" would be read as part of the hex escape.
    const std::string S = "\x02", F = "\x01";
    // A record holds name, text, action, times displayed and an optional identifier. Empty records
    // are passed over, and one with too few fields or a count or action that is not a number is
    // dropped without harming its neighbours: after the "x" in Ada's record, Bo's is still read.
    struct Case {
        std::string stored;
        std::vector<StoredPopupMessage> expected;
    } cases[] = {
        {"", {}},
        {"Ada" + F + "hello" + F + "0" + F + "1" + F + "mu12", {{"Ada", "hello", 0, 1, "mu12"}}},
        {"Ada" + F + "hello" + F + "-1" + F + "1", {{"Ada", "hello", -1, 1, ""}}},
        {S + S + "Ada" + F + "a" + F + "9" + F + "1" + F + S, {{"Ada", "a", 9, 1, ""}}},
        {"Ada" + F + "a" + F + "x" + F + "1" + S + "Bo" + F + "b" + F + "10" + F + "1" + F, {{"Bo", "b", 10, 1, ""}}},
        {"Ada" + F + "a" + F + "0" + S + "just text" + S + "Bo" + F + "b" + F + "0" + F + "two", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Panel::ParseStored(c.stored), c.expected) << testing::PrintToString(c.stored);
    // Writing and reading back must keep a negative action, a comma in the text and an empty
    // identifier.
    std::vector<StoredPopupMessage> list = {{"A", "one", 0, 1, "mu3"}, {"B", "two, three", -1, 1, ""}};
    EXPECT_EQ(Panel::ParseStored(Panel::FormatStored(list)), list);
}

class PopupsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The test's name is part of the folder, so tests running side by side do not share a
        // store. It is emptied first in case an earlier run was cut short.
        folder = std::filesystem::path(testing::TempDir()) /
                 ("popups-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Persistence::UseStores(Preferences::open((folder / "general.db").string()),
                               Preferences::open((folder / "second.db").string()), "test");
        Engine::registerScene("Admin", [this] { build(SceneType::Administration); });
        Engine::registerScene("World", [this] { build(SceneType::World); });
    }
    void TearDown() override {
        // The order matters: the scene's objects go while the stores are still open, and the
        // stores are closed before their files are deleted.
        Engine::shutdown();
        Persistence::Close();
        std::filesystem::remove_all(folder);
        ShellFixture::TearDown();
    }
    void build(SceneType type) {
        Engine::createObject("Scene").addComponent<SceneInfo>().sceneType = type;
        auto& root = Engine::createObject("UI").addComponent<UiRoot>();
        SceneObject& manager = Engine::createObject("Windows");
        auto& windows = manager.addComponent<NguiWindowManager>();
        SceneObject& toastObject = Engine::createObject("Toast", &root.object());
        toastObject.addComponent<Widget>();
        auto& toastComponent = toastObject.addComponent<Ngui_GenericToastMessage>();
        toastComponent.textLabel = &Engine::createObject("Text", &toastObject).addComponent<Label>();
        // The two scenes get different colours so that a test can tell which one the toast picked.
        toastComponent.administrationColor = {0, 1, 0, 1};
        toastComponent.worldColor = {0, 0, 1, 0.5f};
        windows.toastMessage_inspector = &toastComponent;
        toast = &toastComponent;

        SceneObject& panelObject = Engine::createObject("Popups", &root.object());
        auto& view = Engine::createObject("View", &panelObject).addComponent<ScrollView>();
        view.setSize({320, 300});
        view.setRestrictWithinBounds(false);
        auto& highlight = Engine::createObject("Highlight", &view.object()).addComponent<Widget>();
        // Stands for sample content left in a scene, which the panel has to clear away while it
        // keeps the highlight.
        Engine::createObject("Leftover", &view.object());
        auto& panel = panelObject.addComponent<Panel>();
        panel.scrollView = &view;
        panel.newMessageHighlight = &highlight;
        // The panel calls this for a new message, so the object must come back with its background
        // and label already wired.
        panel.chatMessagePrefab = [](SceneObject* parent) -> SceneObject& {
            SceneObject& o = Engine::createObject("Message", parent);
            auto& msg = o.addComponent<Ngui_PopupMessage>();
            auto& bg = Engine::createObject("Bg", &o).addComponent<Widget>();
            bg.setPivot({0, 1});
            // Just a starting height, since the panel fits the background to the text.
            bg.setSize({300, kMessageHeight});
            msg.bg = &bg;
            msg.textLabel = &Engine::createObject("Text", &o).addComponent<Label>();
            return o;
        };
        (void)panel;
    }
    // Valid only once a scene is loaded. It is looked up at each call because a scene change
    // replaces the panel.
    Panel& panel() { return *Panel::instance(); }
    // Gives the plain texts, without the sender's name that the label puts in front, and passes
    // over empty references.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (auto& m : panel().allMessages)
            if (m) out.push_back(m->text);
        return out;
    }
    std::filesystem::path folder;
    Ngui_GenericToastMessage* toast = nullptr;
};

TEST_F(PopupsTest, AToastStaysASecondFadesForThreeAndRestartsWhenReplaced) {
    Engine::loadSceneNow("World");
    frame();
    Ngui_GenericToastMessage::Display("Saved", Ngui_GenericToastMessage::ToastType::Info);
    EXPECT_EQ(toast->textLabel->text(), "Saved");
    EXPECT_EQ(toast->usedColor(), glm::vec4(0, 0, 1, 0.5f)) << "the world scene's colour";
    frames(50); // 0.83 s
    EXPECT_FLOAT_EQ(toast->currentAlpha(), 0.5f);
    frames(60); // 1.83 s: a little over a quarter faded
    // The fade scales the colour's own alpha: 0.83 s into the three seconds, 0.5 has dropped to
    // about 0.36.
    EXPECT_NEAR(toast->currentAlpha(), 0.5f * (1 - 0.83f / 3), 0.01f);
    Ngui_GenericToastMessage::Display("Again", Ngui_GenericToastMessage::ToastType::Info);
    frame();
    EXPECT_FLOAT_EQ(toast->currentAlpha(), 0.5f);
    // With the frame above this makes 236 frames, just short of the four seconds of standing and
    // fading. Six more bring it to 4.03 s, and the toast switches itself off.
    frames(235); // 3.93 s after the second
    EXPECT_TRUE(toast->object().activeSelf());
    frames(6);
    EXPECT_FALSE(toast->object().activeSelf());
}

TEST_F(PopupsTest, IdentifiedMessagesShowOnceAndTheListClosesUpOverARemovedOne) {
    const char* assets = std::getenv("ZERLINQ_ASSETS");
    ASSERT_NE(assets, nullptr);
    Audio::openSilent(std::filesystem::path(assets) / "sounds");
    Engine::loadSceneNow("World");
    frame();
    // Set after the load, because the panel belongs to the scene.
    panel().newMessageSound = "UI_Message";
    Panel::ShowNewMessage("Ada", "one", 0, nullptr, "mu4");
    Panel::ShowNewMessage("Ada", "one again", 0, nullptr, "mu4");
    ASSERT_NE(Audio::group("UI_Message"), nullptr);
    EXPECT_EQ(Audio::group("UI_Message")->playingCount(), 1) << "a new message chimes; a refused one does not";
    Audio::close();
    Panel::ShowNewMessage("Bo", "two", 0, nullptr, "");
    frames(120);
    // Taken with two messages in the list, to compare with the offset once a third has come and
    // another has gone.
    const float twoAtTheFoot = panel().scrollView->offset().y;
    Panel::ShowNewMessage("Bo", "three", 0, nullptr, "");
    EXPECT_EQ(texts(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(panel().allMessages[0]->textLabel->text(), "[B0B0B0FF]Ada:[-] one");
    EXPECT_EQ(panel().scrollView->object().findChild("Leftover"), nullptr) << "the scene's sample children go";
    EXPECT_NE(panel().scrollView->object().findChild("Highlight"), nullptr);

    // One line each: the background is fitted to the text.
    float step = panel().allMessages[0]->bg->height() + panel().messagesSpacing;
    EXPECT_GT(step, panel().messagesSpacing);
    // Messages hang downwards from the first at 0, so the third lies two steps below it.
    EXPECT_FLOAT_EQ(panel().allMessages[2]->object().localPosition().y, -2 * step);
    Panel::RemoveMessage("two", "");
    EXPECT_EQ(texts(), (std::vector<std::string>{"one", "three"}));
    // "three" has moved up into the gap that "two" left.
    EXPECT_FLOAT_EQ(panel().allMessages[1]->object().localPosition().y, -step);
    // The short list that is left keeps its newest message at the foot, as a new one is placed.
    frames(120);
    EXPECT_NEAR(panel().scrollView->offset().y, twoAtTheFoot, 0.5f);
    EXPECT_TRUE(Panel::AlreadyContainsMessageWithSpecialIdentifier("mu4"));

    Panel::ShowNewDelayedMessage("Cy", "late", 1, 0, nullptr, "later");
    Panel::ShowNewDelayedMessage("Cy", "late twice", 2, 0, nullptr, "later");
    // 2.5 s, enough for both delays of 1 and 2 s to run out. The second message shares the first
    // one's identifier and does not appear.
    frames(150);
    EXPECT_EQ(texts(), (std::vector<std::string>{"one", "three", "late"}));
}

TEST_F(PopupsTest, AMessageLeavingOverTheTopFadesInsteadOfShowingACutHalf) {
    Engine::loadSceneNow("World");
    frame();
    // Ten messages in a list six of them high: the newest at the bottom, the oldest pushed out over the top.
    for (int i = 0; i < 10; ++i)
        Panel::ShowNewMessage("Ada", "line " + std::to_string(i), 0, nullptr, "");
    frames(240);
    const auto& all = panel().allMessages;
    EXPECT_FLOAT_EQ(all.back()->bg->alpha(), 1);
    EXPECT_FLOAT_EQ(all.back()->textLabel->alpha(), 1);
    EXPECT_FLOAT_EQ(all.front()->bg->alpha(), 0) << "wholly out";
    EXPECT_FLOAT_EQ(all.front()->textLabel->alpha(), 0);
    // Dragged back down, the oldest comes into view whole again.
    panel().scrollView->setOffset({0, 0});
    // A single frame is enough, as the alpha follows the message's position and does not ease
    // back.
    frame();
    EXPECT_FLOAT_EQ(all.front()->bg->alpha(), 1);
}

TEST_F(PopupsTest, AClickRemovesAMessageUnlessItsActionKeepsIt) {
    Engine::loadSceneNow("World");
    frame();
    int clicked = 0;
    Panel::ShowNewMessage("Tutor", "stays", Ngui_PopupMessage::PAct_DONT_CLOSE, [&] { ++clicked; }, "");
    Panel::ShowNewMessage("Shop", "skins", Ngui_PopupMessage::PAct_NEW_SKINS, nullptr, "");
    // This message runs its callback and stays, so the other one is still at index 1 for the next
    // click.
    panel().allMessages[0]->ClickFunc();
    panel().allMessages[1]->ClickFunc(); // outside the administration scene the shop does not open
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(texts(), (std::vector<std::string>{"stays"}));
}

TEST_F(PopupsTest, MessagesOfMissionsNoLongerOfferedGo) {
    Engine::loadSceneNow("World");
    frame();
    Panel::ShowNewMessage("Mission", "Dead Drop is open", 0, nullptr, "mu5");
    // An identifier with the mission prefix but no number behind it goes as well, while a message
    // without an identifier is left alone.
    Panel::ShowNewMessage("Mission", "broken", 0, nullptr, "mux");
    Panel::ShowNewMessage("Ada", "stays", 0, nullptr, "");
    Panel::RemoveUnlockedMissionMessagesForClosedMissions(); // no mission is offered before the logs arrive
    EXPECT_EQ(texts(), (std::vector<std::string>{"stays"}));
}

TEST_F(PopupsTest, TheAdministrationSceneCarriesMessagesOverOneReturn) {
    // The pieces are joined at run time because a digit or a 'b' right after an escape would be
    // read as part of it. The second record has no field separators and is skipped.
    Persistence::SetActiveAdministrationChatMessages(std::string("Old\x01stored\x01") + "0\x01" + "1\x02" +
                                                     "broken record");
    Engine::loadSceneNow("Admin");
    frame();
    EXPECT_EQ(texts(), (std::vector<std::string>{"stored"}));
    // The stored count was 1, and being shown again raises it.
    EXPECT_EQ(panel().allMessages[0]->numTimesDisplayed, 2);
    Panel::ShowNewMessage("A", "new", 0, nullptr, "");
    Panel::ShowNewMessage("M", "mission seen long", 0, nullptr, "mu7");
    frames(180);
    Panel::ShowNewMessage("M", "mission seen briefly", 0, nullptr, "mu8");
    frames(180); // the first unlocked-mission message has been seen for 6 s, the second for 3 s
    Engine::loadSceneNow("World");
    Engine::loadSceneNow("Admin");
    frame();
    // "stored" has had its one return and is gone. Of the mission messages the one seen for 6 s is
    // dropped and the one seen for 3 s is kept. "new" was on screen for 6 s too, but without a
    // mission identifier that does not count against it.
    EXPECT_EQ(texts(), (std::vector<std::string>{"new", "mission seen briefly"}));
    Engine::loadSceneNow("World");
    Engine::loadSceneNow("Admin");
    frame();
    EXPECT_TRUE(texts().empty()) << "a restored message is not stored again";
}

} // namespace
} // namespace zq::test
