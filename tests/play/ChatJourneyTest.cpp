// Two players on one built-in server talk in the global room and in their country's room: the player in the game
// by taps and typing, the other through a client that speaks the protocol alone. Bad words are masked and tags
// expanded before a post leaves the game; the other's posts arrive with rank, level and country; a report of one
// goes to the server once.
#include <gtest/gtest.h>

#include "RawClient.h"
#include "administration/NetAdministrationControls.h"
#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "platform/net/Encoding.h"
#include "server/Server.h"
#include "services/chat/Ngui_Admin_ChatPost.h"
#include "services/chat/Ngui_Administration_ChatPanel.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

using Panel = Ngui_Administration_ChatPanel;
const std::string noTime = "0000-00-00%2000%3A00%3A00";

class ChatJourneyTest : public GameTest {
protected:
    void enterAsSample() {
        startGame();
        auto sample = server().createSampleAccount();
        Persistence::SavePlayerId(static_cast<int>(sample.id));
        Persistence::SavePlayerPass(sample.password);
        restartGame();
        ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
        ASSERT_TRUE(waitUntil(
            [] { return NetAdministrationControls::instance && NetAdministrationControls::instance->netReady; },
            "the load"));
        NguiWindowManager::HideWindow();
        wait(1);
    }
    // The other player: a second sample account in the same country, signed in and named.
    void otherPlayerArrives() {
        auto account = server().createSampleAccount();
        otherId = account.id;
        other = std::make_unique<server::test::RawClient>(server().port(), server().secret());
        auto login = other->get("?auth_id_password&id_player=" + std::to_string(account.id) +
                                "&password=" + Encoding::urlEscape(account.password));
        ASSERT_EQ(login.status, 200) << login.body;
        other->sessionId = Delimited::split(login.body, ',').at(3);
        auto named = other->get("?player_set_name_once&id=" + std::to_string(account.id) + "&name=Vesper");
        ASSERT_EQ(named.status, 200) << named.body;
    }
    void otherSays(int room, const std::string& text) {
        auto r = other->get("?chat_send&room=" + std::to_string(room) + "&last_message=" + noTime +
                            "&message=" + Encoding::urlEscape(text) + "&id_player=" + std::to_string(otherId));
        ASSERT_EQ(r.status, 200) << r.body;
    }
    // The texts the other player reads in a room, oldest first.
    std::vector<std::string> otherReads(int room) {
        auto r = other->get("?chat_display&room=" + std::to_string(room) + "&last_message=" + noTime);
        EXPECT_EQ(r.status, 200) << r.body;
        std::vector<std::string> texts;
        for (const auto& row : Delimited::split(r.body, ';'))
            if (!row.empty())
                texts.insert(texts.begin(), NetRequest::ReplaceSpecialDelims(Delimited::split(row, ',').at(2)));
        return texts;
    }
    Ngui_Admin_ChatPost* rowSaying(const std::string& text) {
        if (Panel* p = Panel::instance())
            for (auto& r : p->instantiatedPosts)
                if (r && r->postDetails->postText == text) return r.get();
        return nullptr;
    }
    void say(const std::string& text) {
        tap("ChatPanel/Input");
        type(text);
        tap("ChatPanel/Send");
        wait(0.5);
    }
    std::unique_ptr<server::test::RawClient> other;
    int64_t otherId = 0;
};

TEST_F(ChatJourneyTest, TwoPlayersTalkInTheGlobalAndTheCountryRoom) {
    enterAsSample();
    otherPlayerArrives();
    const int country = PlayerInfo::countryId();
    otherSays(999, "hello from across the sea");
    otherSays(country, "a word for neighbours only");

    tap("Chat/Open");
    ASSERT_TRUE(waitUntil([&] { return rowSaying("hello from across the sea") != nullptr; }, "the other's post"));
    wait(0.5);
    Ngui_Admin_ChatPost* row = rowSaying("hello from across the sea");
    EXPECT_EQ(row->postDetails->posterName, "Vesper");
    EXPECT_GT(row->postDetails->posterRankId, 0);
    EXPECT_EQ(row->postDetails->posterCountryId, country);
    EXPECT_NE(visibleText("ChatPanel").find("Vesper"), std::string::npos);
    EXPECT_EQ(rowSaying("a word for neighbours only"), nullptr);

    say("what the fuck /shrug");
    ASSERT_TRUE(waitUntil([&] { return rowSaying("what the **** ¯\\_(ツ)_/¯") != nullptr; }, "the own post back"));
    EXPECT_EQ(otherReads(999).back(), "what the **** ¯\\_(ツ)_/¯");

    tap("ChatPanel/Rooms/" + ML::Text("chat_countryRoom"));
    ASSERT_TRUE(waitUntil([&] { return rowSaying("a word for neighbours only") != nullptr; }, "the country room"));
    EXPECT_EQ(rowSaying("hello from across the sea"), nullptr);
    say("neighbours, hold your /bcoins");
    EXPECT_TRUE(waitUntil([&] { return otherReads(country).back() == "neighbours, hold your \u036E"; },
                          "the country post on the other side"));
    EXPECT_EQ(otherReads(999).size(), 2u);

    // Vesper answers while the player reads the country room; the answer shows when the player goes back.
    otherSays(999, "see you at the arcs");
    tap("ChatPanel/Rooms/" + ML::Text("chat_globalRoom"));
    EXPECT_TRUE(waitUntil([&] { return rowSaying("see you at the arcs") != nullptr; }, "the answer", 20));

    // One report, then the limit.
    Ngui_Admin_ChatPost* answer = rowSaying("see you at the arcs");
    ASSERT_NE(answer, nullptr);
    answer->ReportButtonFunc();
    wait(0.5);
    tap("YesNoDialog/OK");
    wait(0.5);
    EXPECT_FALSE(answer->reportButton->object().activeSelf());
    EXPECT_TRUE(Panel::reportSentRecently());

    tap("ChatPanel/Hide");
    EXPECT_FALSE(Panel::isOpened);
    EXPECT_TRUE(isShown("Chat/Open"));
}

// A report asked about a post that has meanwhile scrolled out of the list still goes, and the player is told.
TEST_F(ChatJourneyTest, AReportConfirmedAfterItsRowWasTrimmedStillGoes) {
    enterAsSample();
    otherPlayerArrives();
    otherSays(999, "report me");
    tap("Chat/Open");
    ASSERT_TRUE(waitUntil([&] { return rowSaying("report me") != nullptr; }, "the other's post"));
    wait(0.5);
    rowSaying("report me")->ReportButtonFunc();
    ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog/OK"); }, "the question"));
    // A busy room pushes the row out while the question is open (the server takes ten posts a minute of a player).
    for (int i = 0; i < Panel::maxPostsShown; ++i) {
        if (i % 10 == 9) passTime(61);
        otherSays(999, "busy " + std::to_string(i));
    }
    ASSERT_TRUE(waitUntil([&] { return rowSaying("report me") == nullptr; }, "the row trimmed", 60));
    auto reports = [&] {
        const auto counts = server().commandCounts();
        const auto it = counts.find("report_create");
        return it == counts.end() ? 0 : it->second;
    };
    EXPECT_EQ(reports(), 0);
    tap("YesNoDialog/OK");
    EXPECT_TRUE(waitUntil([&] { return reports() == 1; }, "the report sent"));
    EXPECT_EQ(visibleText("ToastArea"), ML::Text("chatReporting_toast_successfullySent"));
    EXPECT_TRUE(Panel::reportSentRecently());
}

} // namespace
} // namespace zq::test
