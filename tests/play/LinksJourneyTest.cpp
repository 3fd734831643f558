// Links that open the game, as the desktop passes them (on the command line of a cold start, or to the running
// game): an address is confirmed by the link of the mail the server sent; a simulation link starts a test hack
// against the sharer; one past its age or with a wrong check number is refused.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>

#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "platform/device/IncomingLinks.h"
#include "server/Server.h"
#include "services/DeepLinkSharing.h"
#include "services/DeepLinkingHandler.h"
#include "shell/start/SceneInfo.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

using S = DeepLinkSharing;

class LinksJourneyTest : public GameTest {
protected:
    // The sample player signs in on the next start; another sample player has shared a simulation link.
    void prepare() {
        startGame();
        auto sample = server().createSampleAccount();
        sharer = server().createSampleAccount().id;
        Persistence::SavePlayerId(static_cast<int>(sample.id));
        Persistence::SavePlayerPass(sample.password);
        stopGame();
    }
    std::string simlink(int64_t ageMillis) {
        const auto p =
            S::EncodeValueTimestamprevCommonpartRandomvaloffsetChecksum(sharer, S::GetCurrentTimeMillis() - ageMillis);
        return "https://" + S::deepLinkHost + "/simlink.php?p=" + p[0] + "&t=" + p[1] + "&c=" + p[2] + "&q=" + p[3] +
               "&s=" + p[4];
    }
    int64_t sharer = 0;
};

TEST_F(LinksJourneyTest, ASimulationLinkOnTheCommandLineStartsATestHackAgainstTheSharer) {
    prepare();
    GameOptions options;
    options.args = {simlink(60'000)};
    startGame(options);
    ASSERT_TRUE(waitForScene("MAIN_SCENE", 90));
    EXPECT_TRUE(AttackInfo::isTestHack);
    EXPECT_EQ(AttackInfo::targetPlayerId, sharer);
}

TEST_F(LinksJourneyTest, AnExpiredOrTamperedLinkLeavesThePlayerWhereTheyAre) {
    prepare();
    startGame();
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    wait(2);
    const int64_t limit = int64_t{DeepLinkingHandler::SIMLINK_MAX_HOURS} * 3'600'000;
    IncomingLinks::deliver(simlink(limit + 1000));
    std::string tampered = simlink(0);
    tampered.replace(tampered.find("&s=") + 3, 1, tampered[tampered.find("&s=") + 3] == '1' ? "2" : "1");
    IncomingLinks::deliver(tampered);
    wait(5);
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Administration);
}

TEST_F(LinksJourneyTest, ASubscribedAddressIsConfirmedByTheLinkInItsMail) {
    prepare();
    startGame();
    ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
    wait(2);
    const int credits = PlayerInfo::currency_credits();
    bool subscribed = false;
    NetRequest::NetRequest_emailSubscribe(
        PlayerInfo::playerId(), "player+zerlinq@example.com", "en",
        [&](const std::string&, const NetRequestException* exc, const std::any&) { subscribed = !exc; });
    ASSERT_TRUE(waitUntil([&] { return subscribed; }, "the subscription"));
    // The mail the server sent, and the link in it, followed from the desktop.
    std::string mail;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dataDir))
        if (e.path().extension() == ".eml") {
            std::ifstream in(e.path());
            mail.assign(std::istreambuf_iterator<char>(in), {});
        }
    std::smatch link;
    ASSERT_TRUE(std::regex_search(mail, link, std::regex("zerlinq://verify\\?[^\\r\\n]+"))) << mail;
    IncomingLinks::deliver(link.str());
    EXPECT_TRUE(waitUntil([&] { return PlayerInfo::currency_credits() > credits; }, "the confirmation's credits"));
}

} // namespace
} // namespace zq::test
