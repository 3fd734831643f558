// Share links and the links that open the game: the scrambled number comes back only from an untouched link,
// links wait through the start scene, and each action checks the account, the age and the fight it leads to.
#include <gtest/gtest.h>

#include "core/state/PlayerInfo.h"
#include "platform/device/Analytics.h"
#include "platform/net/Encoding.h"
#include "platform/scene/SceneObject.h"
#include "services/DeepLinkSharing.h"
#include "services/DeepLinkingHandler.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/CoreFixture.h"
#include "world/TutorialManager.h"

namespace zq::test {
namespace {

using H = DeepLinkingHandler;
using S = DeepLinkSharing;

std::string link(const std::string& page, const std::string& key, int64_t value, int64_t time) {
    const auto p = S::EncodeValueTimestamprevCommonpartRandomvaloffsetChecksum(value, time);
    return "https://" + S::deepLinkHost + "/" + page + "?" + key + "=" + p[0] + "&t=" + p[1] + "&c=" + p[2] +
           "&q=" + p[3] + "&s=" + p[4];
}

TEST(DeepLinkSharingTest, AnEncodedNumberComesBackWithItsTimeOnlyFromAnUntouchedLink) {
    const int64_t now = S::GetCurrentTimeMillis();
    for (int64_t value : {int64_t{1}, int64_t{42}, int64_t{913}, int64_t{2'000'000'000}}) {
        for (int64_t time : {now, now - 43'200'000, int64_t{5}}) {
            const auto p = S::EncodeValueTimestamprevCommonpartRandomvaloffsetChecksum(value, time);
            const auto back = S::DecodeValueTimestamp(p[0], p[1], p[2], p[3], p[4]);
            ASSERT_TRUE(back) << value << " " << time;
            EXPECT_EQ(back->first, value);
            EXPECT_EQ(back->second, time);
            // Another random number passes the check (it covers the encoded number only) and gives another value.
            const std::string otherQ = std::to_string(std::stoi(p[3]) == 999 ? 998 : std::stoi(p[3]) + 1);
            const auto moved = S::DecodeValueTimestamp(p[0], p[1], p[2], otherQ, p[4]);
            ASSERT_TRUE(moved);
            EXPECT_NE(moved->first, value);
            // A digit of the number raised by one changes its digit sum by one: refused.
            std::string r = p[0];
            const size_t at = r.find_first_not_of('9');
            if (at != std::string::npos) {
                r[at] = static_cast<char>(r[at] + 1);
                EXPECT_FALSE(S::DecodeValueTimestamp(r, p[1], p[2], p[3], p[4])) << value;
            }
            EXPECT_FALSE(S::DecodeValueTimestamp(p[0] + "x", p[1], p[2], p[3], p[4]));
        }
    }
    EXPECT_EQ(S::CalculateChecksum(0), 0);
    EXPECT_EQ(S::CalculateChecksum(-5), 0);
    EXPECT_EQ(S::CalculateChecksum(1999), 28);
}

TEST(DeepLinkSharingTest, QueryKeysAreFoundInAnyCaseAndValuesArePercentDecoded) {
    auto params = H::GetParamsDict("zerlinq://verify?P=12&c=a%20b+c&c=later&flag");
    ASSERT_TRUE(params);
    EXPECT_EQ((*params)["p"], "12");
    EXPECT_EQ((*params)["c"], "later");
    EXPECT_EQ((*params)["flag"], "");
    EXPECT_EQ((*H::GetParamsDict("zerlinq://verify?c=a%20b+c"))["c"], "a b+c");
    EXPECT_FALSE(H::GetParamsDict("zerlinq://verify?"));
    EXPECT_FALSE(H::GetParamsDict("zerlinq://verify"));
}

TEST(DeepLinkSharingTest, ALinkNamesAPageOnlyByTheGamesSchemeOrItsHostAndAnExactPath) {
    const std::string host = "https://" + S::deepLinkHost;
    struct Case {
        std::string link, page;
    } cases[] = {
        {"zerlinq://verify?p=42&c=abc", "verify"},
        {"ZERLINQ://verified_email?p=42", "verified_email"},
        {host + "/verify?p=42&c=abc", "verify"},
        {"HTTPS://Play.Zerlinq.Net/view_replay.php?r=1&t=2", "view_replay"},
        {host + "/simlink/?p=1", "simlink"},
        {host + "/verify#top", "verify"},
        {host + "/verify.html?p=42&c=abc", "verify"}, // the path's first word names the page
        {host + "/simlink/more?p=1", "simlink"},
        {host + "/Verify?p=42&c=abc", ""},         // no page of the game: pages are compared exactly
        {"zerlinq://Verify?p=42&c=abc", "verify"}, // after the scheme the page is read as a host, in lower case
        {"http://" + S::deepLinkHost + "/verify?p=42&c=abc", "verify"},
        {"zerlinq://" + S::deepLinkHost + "/view_replay.php?r=1&t=2", "view_replay"},
        // Refused: the host or scheme inside another site's query or path, a look-alike host, another scheme, a
        // page below another, a sign-in part or a port before the host.
        {"https://evil.example/page?next=" + S::deepLinkHost + "/verify&p=42&c=abc", ""},
        {"https://evil.example/x?u=zerlinq://verify&p=42&c=zzz", ""},
        {"https://evil.example/zerlinq://verify?p=42&c=abc", ""},
        {"https://not" + S::deepLinkHost + "/verify?p=42&c=abc", ""},
        {"https://" + S::deepLinkHost + ".evil.example/verify?p=42&c=abc", ""},
        {"https://" + S::deepLinkHost + "@evil.example/verify?p=42&c=abc", ""},
        {"https://" + S::deepLinkHost + ":8443/verify?p=42&c=abc", ""},
        {host + "/x/verify?p=42&c=abc", ""},
        {"zerlinq://evil.example/verify?p=42&c=abc", ""},
        {"xzerlinq://verify?p=42&c=abc", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(H::LinkedPage(c.link), c.page) << c.link;
}

class DeepLinksTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        PlayerInfo::setPlayerId(42);
        TutorialManager::TutPhaseToJumpTo = 10000;
        H::viewReplaySet = H::simlinkSet = H::verifyEmailSet = false;
        enterScene(SceneType::Splash);
        Engine::createObject("Links").addComponent<H>();
        pump();
    }
    void enter(SceneType type) {
        enterScene(type);
        SceneInfo::actSceneReady = true;
        pump();
    }
    std::string query(size_t i) { return request(i).url.substr(request(i).url.find('?')); }
};

TEST_F(DeepLinksTest, AnEmailLinkWaitsThroughTheStartSceneAndSendsTheTrimmedCode) {
    H::Instance_LinkActivated("ZERLINQ://verify?p=42&c=abc%20");
    EXPECT_EQ(sentCount(), 0u);
    EXPECT_TRUE(H::verifyEmailSet);
    enter(SceneType::Administration);
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_TRUE(query(0).starts_with("?email_verify&p=42&vc=abc&")) << query(0);
    reply(0, 200, "305;");
    EXPECT_EQ(PlayerInfo::currency_credits(), 305);
    // A link that only mentions the game's page, or names a look-alike host, sends nothing.
    H::Instance_LinkActivated("https://evil.example/page?next=" + S::deepLinkHost + "/verify&p=42&c=abc");
    H::Instance_LinkActivated("https://not" + S::deepLinkHost + "/verify?p=42&c=abc");
    EXPECT_EQ(sentCount(), 1u);
    // Another account's link is dropped; so is any link in a tutorial.
    H::Instance_LinkActivated("zerlinq://verify?p=43&c=abc");
    EXPECT_EQ(sentCount(), 1u);
    enter(SceneType::Tutorial_B);
    H::Instance_LinkActivated("zerlinq://verify?p=42&c=abc");
    EXPECT_EQ(sentCount(), 1u);
}

TEST_F(DeepLinksTest, LinksLongAfterTheStartAreFollowedInASceneWithoutAFocusMonitor) {
    // Nothing would ever return to the start scene here, so nothing waits for it.
    enter(SceneType::Administration);
    for (double gap : {0.0, 8.0, 15.0}) {
        clock->advance(gap);
        pump();
        H::Instance_LinkActivated("zerlinq://verify?p=42&c=abc");
        ASSERT_TRUE(query(sentCount() - 1).starts_with("?email_verify&")) << gap;
        reply(sentCount() - 1, 200, "305;");
    }
    size_t verifies = 0;
    for (size_t i = 0; i < sentCount(); ++i)
        verifies += query(i).starts_with("?email_verify&");
    EXPECT_EQ(verifies, 3u);
    EXPECT_FALSE(H::verifyEmailSet);
}

TEST_F(DeepLinksTest, OfTwoReplayLinksBeforeTheGameIsReadyOnlyTheSecondIsActedOn) {
    const int64_t now = S::GetCurrentTimeMillis();
    H::Instance_LinkActivated(link("view_replay.php", "r", 501, now));
    H::Instance_LinkActivated(link("view_replay.php", "r", 502, now));
    enter(SceneType::Administration);
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_TRUE(query(0).starts_with("?fight_get_replay_info&replay_id=502&")) << query(0);
    // A replay the game cannot play is said so.
    reply(0, 200,
          "1@502,1,2,x,0,0,0,0,0,0,0,0,0,0,1204\x01"
          "1\x01"
          "1,0,0,0,0;");
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Administration);
}

TEST_F(DeepLinksTest, ASimulationLinkIsTakenUpToItsAgeLimitAndNeverForTheOwnNetwork) {
    enter(SceneType::Administration);
    const int64_t limit = int64_t{H::SIMLINK_MAX_HOURS} * 3'600'000;
    const int64_t now = S::GetCurrentTimeMillis();
    H::Instance_LinkActivated(link("simlink.php", "p", 77, now - limit - 1));
    pump();
    EXPECT_EQ(sentCount(), 0u);
    H::Instance_LinkActivated(link("simlink.php", "p", 42, now));
    pump();
    EXPECT_EQ(sentCount(), 0u);
    EXPECT_TRUE(NguiWindowManager::SomeDialogVisible());
    NguiWindowManager::HideDialog();
    // A tampered link is dropped without a word.
    std::string tampered = link("simlink.php", "p", 77, S::GetCurrentTimeMillis() - limit);
    tampered.replace(tampered.find("&s=") + 3, 1, "0");
    H::Instance_LinkActivated(tampered);
    pump();
    EXPECT_EQ(sentCount(), 0u);
    H::Instance_LinkActivated(link("simlink.php", "p", 77, S::GetCurrentTimeMillis() - limit));
    pump();
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_TRUE(query(0).starts_with("?testfight_prepare&id_target=77&id_attacker=42")) << query(0);
}

} // namespace
} // namespace zq::test
