// The chat panel with its scene layout against a scripted server: polling, merging replies into the rooms,
// trimming, room changes, what the send button does with each kind of text, and the board game in the chat.
#include <gtest/gtest.h>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "platform/net/Encoding.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiRoot.h"
#include "scenes/services/ChatPanelLayout.h"
#include "services/chat/ChatGame_Dejavu.h"
#include "services/chat/Ngui_Admin_ChatPost.h"
#include "services/chat/Ngui_Administration_ChatPanel.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "support/CoreFixture.h"

namespace zq::test {
namespace {

using Panel = Ngui_Administration_ChatPanel;
// The country number also serves as the number of the country's chat room: the tests pass it to
// ChangeChatRoom and as the room of a reply. The global room is 999.
constexpr int me = 42, myCountry = 46;

// Builds one post as the server sends it, with commas between fields and a semicolon at the end,
// so name and text must contain neither. The short form lacks only the last field but still
// carries 1200; the short-row test expects experience 0, so an incomplete tail counts as no tail
// at all.
std::string row(const std::string& time, const std::string& name, const std::string& text, int id,
                bool extended = true) {
    std::string r = time + "," + name + "," + text + "," + std::to_string(id);
    return r + (extended ? ",1200,3,12;" : ",1200,3;");
}
// Seconds below ten get a leading zero so that the times also sort correctly as text: at(5) ends
// in 10:00:05. Use 0 to 59.
std::string at(int second) {
    return "2026-12-29 10:00:" + std::string(second < 10 ? "0" : "") + std::to_string(second);
}

class ChatPanelTest : public CoreFixture {
protected:
    // The player and the two tables are set before the panel is built. The toast's label is wired
    // by hand and kept in toastLabel, which is how a test reads what a toast says.
    void SetUp() override {
        CoreFixture::SetUp();
        PlayerInfo::setPlayerId(me);
        PlayerInfo::setLogin("Marlowe");
        PlayerInfo::setCountryId(myCountry);
        Persistence::SaveRanksTable("1,0,0,5,0;2,100,80,20,2;3,300,250,40,4;");
        Persistence::SaveLevelSystemTable("1,1,0,10;2,2,500,20;3,3,2000,30;");
        enterScene(SceneType::Administration);
        SceneObject& hud = Engine::createObject("HUD");
        hud.addComponent<UiRoot>();
        panel = &buildChatPanel(hud, nullptr);
        auto& toastObject = Engine::createObject("Toast", &hud);
        auto& toast = toastObject.addComponent<Ngui_GenericToastMessage>();
        toast.textLabel = &Engine::createObject("Text", &toastObject).addComponent<Label>();
        toastLabel = toast.textLabel.get();
        NguiWindowManager::instance()->toastMessage_inspector = &toast;
        pump();
    }
    // The texts of the rows on show, oldest first.
    std::vector<std::string> shown() {
        // Empty entries are skipped, so this list can be shorter than instantiatedPosts.
        std::vector<std::string> out;
        for (auto& r : panel->instantiatedPosts)
            if (r) out.push_back(r->postDetails->postText);
        return out;
    }
    // The request must have a query: without a question mark, substr gets npos and throws.
    std::string query(size_t i) { return request(i).url.substr(request(i).url.find('?')); }
    void type(const std::string& text) {
        panel->input->setValue(text);
        panel->SendMessageButton();
        pump();
    }
    // The message parameter of the last request, unescaped.
    std::string lastSent() {
        // The last request must be a chat_send. The 9 is the length of "&message=". If the message
        // is the final parameter, the second find returns npos and substr simply runs to the end
        // of the string.
        const std::string q = query(sentCount() - 1);
        const size_t b = q.find("&message=") + 9;
        return Encoding::urlUnescape(q.substr(b, q.find('&', b) - b));
    }
    // Time passes in steps of 0.1 so that timers which start one another each get their turn, as
    // they would not in one long step. Rounding can add a step: ten additions of 0.1 stop just
    // short of 1, so pumpFor(1) makes eleven.
    void pumpFor(double seconds) {
        for (double t = 0; t < seconds; t += 0.1)
            pump(0.1);
    }
    Panel* panel = nullptr;
    Label* toastLabel = nullptr;
};

TEST_F(ChatPanelTest, OpeningPollsTheGlobalRoomAndRepliesMergeOnlyNewerPostsInOrder) {
    EXPECT_FALSE(Panel::isOpened);
    EXPECT_EQ(sentCount(), 0u);
    panel->Show();
    pump();
    ASSERT_EQ(sentCount(), 1u);
    // With no post stored yet, the poll asks from an all-zero date, which sorts before any real
    // time.
    EXPECT_TRUE(query(0).starts_with("?chat_display&room=999&last_message=0000-00-00%2000%3A00%3A00")) << query(0);
    // The server lists the newest post first, while the panel shows the oldest first, so the merge
    // has to turn the order round. The closing @ must not produce a post.
    reply(0, 200, row(at(3), "Ann", "three", 7) + row(at(2), "Bo", "two", 8) + row(at(1), "Cy", "one", 9) + "@");
    EXPECT_EQ(shown(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(panel->GetLastReceivedPostServerTimestamp(999), at(3));
    // The next poll waits between half and all of the interval.
    pump(Panel::REFRESH_INTERVAL * 0.5 - 0.1);
    EXPECT_EQ(sentCount(), 1u);
    // Both pumps together last the interval plus 0.1 seconds, which is beyond the longest wait, so
    // the poll is due whatever delay was drawn.
    pump(Panel::REFRESH_INTERVAL * 0.5 + 0.2);
    ASSERT_EQ(sentCount(), 2u);
    EXPECT_NE(query(1).find(Encoding::urlEscape(at(3))), std::string::npos);
    // Only the first row is newer than at(3), the newest time stored. "three again" has exactly
    // that time and is dropped although its text differs, so an equal time does not count as new.
    reply(1, 200, row(at(4), "Ann", "four", 7) + row(at(3), "Ann", "three again", 7) + row(at(2), "Bo", "two", 8));
    EXPECT_EQ(shown(), (std::vector<std::string>{"one", "two", "three", "four"}));
    // A short row keeps the default experience, rank and country; a long one fills them.
    auto& posts = panel->allServerPosts[999];
    EXPECT_EQ(posts[0]->posterCountryId, 12);
    // A failed poll changes nothing.
    pump(Panel::REFRESH_INTERVAL + 0.1);
    // The pump before this is longer than the longest wait, so the last request is a new poll that
    // has no answer yet.
    fail(sentCount() - 1);
    pump();
    EXPECT_EQ(shown().size(), 4u);
    panel->Hide();
    EXPECT_FALSE(Panel::isOpened);
    const size_t polls = sentCount();
    pump(Panel::REFRESH_INTERVAL * 3);
    EXPECT_EQ(sentCount(), polls);
}

TEST_F(ChatPanelTest, TheListFollowsTheNewestRowUnlessTheReaderScrolledUp) {
    panel->Show();
    pump();
    reply(0, 200, "");
    // Checks the lower edge of the newest row against the visible part of the list, in the scroll
    // view's own coordinates and with one unit of slack for rounding. It needs at least one row,
    // since it calls back().
    auto newestInView = [&] {
        const Rect visible = panel->scrollView->viewBounds();
        const float bottom = panel->instantiatedPosts.back()->GetLocalBotPos(panel->scrollView->object());
        return bottom >= visible.y - 1 && bottom <= visible.y + visible.h;
    };
    // Texts such as "//7" stay on the device, so 24 rows fill the list without a single server
    // reply.
    for (int i = 0; i < 24; ++i)
        type("//" + std::to_string(i % 10));
    pumpFor(1);
    EXPECT_TRUE(newestInView());
    // A reader who scrolled up to the oldest rows stays there when a post arrives.
    panel->scrollView->setOffset({0, 0});
    pump();
    // The reply goes straight to the handler, with the room as an int inside std::any. No server
    // post is stored yet, so even at(1) counts as new and adds a row.
    panel->ProcessNetResult_RefreshChatContent(row(at(1), "Ann", "news", 7), nullptr, std::any(999));
    pumpFor(1);
    EXPECT_FALSE(newestInView());
    EXPECT_NEAR(panel->scrollView->offset().y, 0, 1);
}

TEST_F(ChatPanelTest, ShortRowsUseDefaultsAndCountryRepliesWaitForTheirRoom) {
    panel->Show();
    pump();
    // The second record has two fields, too few for a post, and is skipped without harming the one
    // before it.
    reply(0, 200, row(at(1), "Ann", "short", 7, false) + "too,short;");
    ASSERT_EQ(shown(), (std::vector<std::string>{"short"}));
    EXPECT_EQ(panel->allServerPosts[999][0]->posterCountryId, 46);
    EXPECT_EQ(panel->allServerPosts[999][0]->posterExp, 0);
    // A reply for the country room, while the global room is on show, is stored only.
    panel->ProcessNetResult_RefreshChatContent(row(at(5), "Dee", "hallo", 11), nullptr, std::any(myCountry));
    EXPECT_EQ(shown(), (std::vector<std::string>{"short"}));
    // This post goes onto the visible list but into no room's store. A room change rebuilds the
    // list from the store, which is why it is missing after the way there and back.
    panel->InsertChatPost_Special("Marlowe", "/55", me, -1);
    panel->ChangeChatRoom(myCountry);
    EXPECT_EQ(shown(), (std::vector<std::string>{"hallo"}));
    panel->ChangeChatRoom(999);
    // The local post is gone.
    EXPECT_EQ(shown(), (std::vector<std::string>{"short"}));
}

TEST_F(ChatPanelTest, TheHundredAndFirstRowRemovesTheOldestAndItsStoredPost) {
    panel->Show();
    pump();
    // One post in the other room shows later that trimming touches only the store of the room on
    // show.
    panel->ProcessNetResult_RefreshChatContent(row(at(1), "Dee", "country", 11), nullptr, std::any(myCountry));
    std::string rows;
    // Starting both parts at 10 keeps them two digits wide, so the times stay in order as text:
    // post 59 gets 10:10:69 and post 60 gets 10:11:10. The loop counts down because replies list
    // the newest first.
    for (int i = 101; i >= 1; --i)
        rows += row("2026-12-29 10:" + std::to_string(10 + i / 60) + ":" + std::to_string(10 + i % 60), "Ann",
                    "post " + std::to_string(i), 7);
    reply(0, 200, rows);
    auto s = shown();
    ASSERT_EQ(s.size(), 100u);
    EXPECT_EQ(s.front(), "post 2");
    EXPECT_EQ(s.back(), "post 101");
    EXPECT_EQ(panel->allServerPosts[999].size(), 100u);
    EXPECT_EQ(panel->allServerPosts[myCountry].size(), 1u);
}

TEST_F(ChatPanelTest, SwitchingToARoomOfMoreThanAHundredStoredPostsShowsTheNewestHundred) {
    panel->Show();
    pump();
    // The country room's posts arrive while the global room is on show, so nothing trims its store.
    std::string rows;
    for (int i = 150; i >= 1; --i)
        rows += row("2026-12-29 1" + std::to_string(i / 60) + ":" + std::to_string(10 + i % 60) + ":00", "Dee",
                    "post " + std::to_string(i), 11);
    panel->ProcessNetResult_RefreshChatContent(rows, nullptr, std::any(myCountry));
    ASSERT_EQ(panel->allServerPosts[myCountry].size(), 150u);
    // Showing the room also trims its store: of 150 posts the oldest 50 go, which leaves post 51
    // to post 150 both on the list and in allServerPosts.
    panel->ChangeChatRoom(myCountry);
    auto s = shown();
    ASSERT_EQ(s.size(), 100u);
    EXPECT_EQ(s.front(), "post 51");
    EXPECT_EQ(s.back(), "post 150");
    EXPECT_EQ(panel->allServerPosts[myCountry].size(), 100u);
}

TEST_F(ChatPanelTest, TappingAPostersNameFillsAnAlmostEmptyInput) {
    panel->Show();
    pump();
    // The player's own post is the older one, so it becomes entry 0 of the list, where the end of
    // this test looks for it.
    reply(0, 200, row(at(1), "Ann", "hello", 7) + row(at(0), "Marlowe", "mine", me));
    Panel::ClickedAnotherPoster("Ann");
    EXPECT_EQ(panel->input->value(), "@Ann ");
    // Three characters already count as the reader's own text, which a tapped name must not
    // overwrite.
    panel->input->setValue("hey");
    Panel::ClickedAnotherPoster("Bo");
    EXPECT_EQ(panel->input->value(), "hey");
    // The player's own post has no report button and its name does nothing.
    panel->input->setValue("");
    Ngui_Admin_ChatPost* own = panel->instantiatedPosts[0].get();
    ASSERT_EQ(own->postDetails->posterId, me);
    EXPECT_FALSE(own->reportButton->object().activeSelf());
    own->PosterNameClicked();
    EXPECT_EQ(panel->input->value(), "");
}

TEST_F(ChatPanelTest, SendingCleansTheTextAndKeepsTheLocalCommandsOnTheDevice) {
    panel->Show();
    pump();
    reply(0, 200, "");
    struct Case {
        const char* typed;
        const char* sent;
    };
    // Tags are matched by exact case, so "/Shrug" goes out as typed, and they are also replaced in
    // the middle of a sentence. A text that cleaning leaves empty, like the lone emoji, is still
    // sent, unlike a press on blank input.
    const Case sentCases[] = {
        {"/shrug", "¯\\_(ツ)_/¯"}, {"/Shrug", "/Shrug"},     {"say /hi to all", "say \\ (•◡•) / to all"},
        {"/hugme", "(っ˘̩─˘̩)っ"},   {"/bcoins", "\u036E"},    {"😀", ""},
        {"/555", "/555"},          {"  padded  ", "padded"},
    };
    for (const auto& c : sentCases) {
        const size_t before = sentCount();
        type(c.typed);
        ASSERT_EQ(sentCount(), before + 1) << c.typed;
        EXPECT_TRUE(query(before).starts_with("?chat_send&room=999&last_message=")) << c.typed;
        EXPECT_EQ(lastSent(), c.sent) << c.typed;
        EXPECT_EQ(panel->input->value(), "") << c.typed;
    }
    // These stay on the device as the player's own posts.
    for (const char* local : {"/", "//", "//5", "/55", "/5x"}) {
        // These texts have at most three characters. "/555" above has four and went to the server.
        const size_t before = sentCount();
        type(local);
        EXPECT_EQ(sentCount(), before) << local;
        ASSERT_FALSE(panel->instantiatedPosts.empty());
        EXPECT_EQ(panel->instantiatedPosts.back()->postDetails->postText, local);
        EXPECT_EQ(panel->instantiatedPosts.back()->postDetails->posterId, me);
    }
    // A move in a digit of another script does nothing, and the input keeps it.
    type("/\u0665");
    EXPECT_EQ(panel->input->value(), "/\u0665");
}

TEST_F(ChatPanelTest, EmptyPressesAnswerOnTheSeventhAndTheFortySecond) {
    panel->Show();
    pump();
    std::vector<int> toasts;
    for (int i = 1; i <= 45; ++i) {
        // The label is cleared before each press, otherwise an earlier toast would be counted
        // again for every press after it.
        toastLabel->setText("");
        type("   ");
        if (!toastLabel->text().empty()) toasts.push_back(i);
        if (i == 42) EXPECT_EQ(toastLabel->text(), "/DejaVu?");
    }
    EXPECT_EQ(toasts, (std::vector<int>{7, 21, 38, 42}));
    // A real message starts the count again. Without that, the seven presses below would be
    // numbers 46 to 52 and would not end on the answer of the seventh.
    type("hi");
    for (int i = 1; i <= 7; ++i) {
        toastLabel->setText("");
        type("");
    }
    EXPECT_EQ(toastLabel->text(), "...");
}

TEST_F(ChatPanelTest, TheBoardGamePlaysInTheChatAndKeepsFiveGamePostsAtMost) {
    // The game's state is static and outlives the panel, so a game left by an earlier test has to
    // be cleared before moves are counted.
    ChatGame_Dejavu::firstRun = true;
    ChatGame_Dejavu::Reset();
    panel->Show();
    pump();
    reply(0, 200, "");
    const size_t polls = sentCount();
    type("/Chess");
    EXPECT_EQ(sentCount(), polls);
    ASSERT_GE(panel->instantiatedPosts.size(), 2u);
    EXPECT_EQ(panel->instantiatedPosts[0]->postDetails->postText, "/Chess");
    EXPECT_EQ(panel->instantiatedPosts.back()->postDetails->postText, ChatGame_Dejavu::CurrentStateToString());
    // The bot moves within two seconds, then the player has two moves.
    pumpFor(2.1);
    EXPECT_FALSE(ChatGame_Dejavu::aiTurn);
    EXPECT_EQ(ChatGame_Dejavu::numMovesPerformed, 1);
    ASSERT_EQ(shown().size(), 4u);
    // The bot's move appears as a slash and its number, the same form the player types.
    EXPECT_EQ(shown()[2], "/" + std::to_string(ChatGame_Dejavu::lastMove));
    type("/0");
    // Only the start of the text is read as the move; the words after it do not stop it from
    // counting. With the bot's one opening move and the player's two, the count is 3 and the turn
    // passes.
    type("/9 and talk");
    EXPECT_EQ(ChatGame_Dejavu::numMovesPerformed, 3);
    EXPECT_TRUE(ChatGame_Dejavu::aiTurn);
    // The bot now has two moves of at most two seconds each, which fit into 4.1 seconds and bring
    // the count from 3 to 5.
    pumpFor(4.1);
    EXPECT_EQ(ChatGame_Dejavu::numMovesPerformed, 5);
    // Game posts are recognised by their poster number, so the player's posts under number 42 are
    // not counted.
    int gamePosts = 0;
    for (auto& r : panel->instantiatedPosts)
        gamePosts += r->postDetails->posterId == ChatGame_Dejavu::CHAT_POSTS_IDENTIFICATION;
    EXPECT_LE(gamePosts, 5);
    // The board is shown again in the other room.
    panel->ChangeChatRoom(myCountry);
    // No post is stored for the country room in this test, so the board is its only row.
    ASSERT_EQ(panel->instantiatedPosts.size(), 1u);
    EXPECT_EQ(panel->instantiatedPosts[0]->postDetails->postText, ChatGame_Dejavu::CurrentStateToString());
    // A rematch during the game: one bot reply, a new game.
    type("/rematch");
    EXPECT_EQ(ChatGame_Dejavu::numMovesPerformed, 0);
}

TEST_F(ChatPanelTest, AGamePlayedToItsEndOffersARematch) {
    using G = ChatGame_Dejavu;
    G::firstRun = true;
    G::Reset();
    panel->Show();
    pump();
    reply(0, 200, "");
    type("/djvu");
    // The player always takes the move the bot's own scoring likes best.
    for (int turn = 0; turn < 400 && G::GetGameState() == G::GameState::InProgress; ++turn) {
        if (G::aiTurn) {
            pumpFor(0.5);
            continue;
        }
        // The player's board is passed first, so moves are scored from the player's side. Only a
        // strictly better score replaces the choice: on a tie move 1 stays, or else the lowest
        // number wins.
        int best = 1;
        for (int m = 0; m < 10; ++m)
            if (G::EvaluateMove(G::board_player, G::board_ai, m) > G::EvaluateMove(G::board_player, G::board_ai, best))
                best = m;
        type("/" + std::to_string(best));
    }
    ASSERT_NE(G::GetGameState(), G::GameState::InProgress);
    // The closing posts arrive over time, and the offer of a rematch must be the last of them.
    pumpFor(10);
    EXPECT_EQ(panel->instantiatedPosts.back()->postDetails->postText, "/rematch?");
    // A finished game ignores moves; the greeting starts the next one.
    const G::Board before = G::board_ai;
    type("/3");
    EXPECT_EQ(G::board_ai, before);
    pumpFor(10);
    type("/dejavu");
    EXPECT_EQ(G::GetGameState(), G::GameState::InProgress);
    EXPECT_EQ(G::numMovesPerformed, 0);
}

TEST_F(ChatPanelTest, EveryEmoticonAndBoardGlyphDraws) {
    std::vector<std::string> texts;
    for (const auto& [tag, replacement] : Panel::tagReplacements())
        texts.push_back(replacement);
    for (const auto* map : {&ChatGame_Dejavu::chessPieceToChar_white(), &ChatGame_Dejavu::chessPieceToChar_black()})
        for (const auto& [piece, glyph] : *map)
            texts.push_back(glyph);
    for (const auto& t : ChatGame_Dejavu::aiLostResponses())
        texts.push_back(t);
    for (const auto& t : ChatGame_Dejavu::aiWonResponses())
        texts.push_back(t);
    texts.push_back(ChatGame_Dejavu::CurrentStateToString());
    TextStyle style;
    for (const auto& t : texts) {
        // The text goes through ShownText first, because that is the form a post draws.
        auto layout = Text::layout(Ngui_Admin_ChatPost::ShownText(t), style);
        EXPECT_FALSE(layout->missingGlyphs) << t;
    }
    // The loop checks only the tags that exist, so a lost one would go unnoticed without this
    // count. Change the number when tags are added or removed.
    EXPECT_EQ(Panel::tagReplacements().size(), 81u);
}

} // namespace
} // namespace zq::test
