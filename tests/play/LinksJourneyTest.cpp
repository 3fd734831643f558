// Links that open the game, as the desktop passes them (on the command line of a cold start, or to the running
// game): an address given at the globe's e-mail bonus is confirmed by the link of the mail the server sent; a replay
// link shared from the console plays that fight; a simulation link starts a test hack against the sharer; one past its
// age or with a wrong check number is refused.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>

#include "administration/Ngui_Admin_Console_ListItems.h"
#include "app/App.h"
#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/device/IncomingLinks.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Widget.h"
#include "programs/NetProgramType.h"
#include "server/Server.h"
#include "services/DeepLinkSharing.h"
#include "services/DeepLinkingHandler.h"
#include "services/IngamePromosManager.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_World_CreditsBonus.h"

namespace zq::test {
namespace {

using S = DeepLinkSharing;
using F = NetFightControls;

class LinksJourneyTest : public GameTest {
protected:
    // The sample player signs in on the next start; another sample player has shared a simulation link.
    void prepare() {
        startGame();
        player = server().createSampleAccount();
        other = server().createSampleAccount();
        sharer = other.id;
        signInAs(player);
    }
    // The running game's device signs in as this player on its next start.
    void signInAs(const server::Credentials& who) {
        Persistence::SavePlayerId(static_cast<int>(who.id));
        Persistence::SavePlayerPass(who.password);
        stopGame();
    }
    // The attacker installs an attack program on the node it holds, which starts the hack.
    void installAnAttack() {
        NetNode* entry = nullptr;
        for (auto& n : NetNodeManager::allNodes)
            if (n && n->fightCtrl->affiliation == FightAffiliation::Attacker) entry = n.get();
        ASSERT_TRUE(entry) << "the attacker's way in";
        for (int attempt = 0; attempt < 4 && F::selectedNode != entry; ++attempt) {
            tapObject(entry->object());
            wait(0.3);
            // Another node stands in front of it: the view turns.
            if (F::selectedNode != entry) dragAt({640, 420}, {760, 420}, 0.5);
        }
        ASSERT_EQ(F::selectedNode, entry);
        for (auto& i : F::instance->virusesInventory->allVirusesInventoryItems)
            if (i && NetProgramTypeMethods::GetProgramCategory(i->programType) == NetProgramCategory::NetVirus &&
                !i->lockIco->shown() && i->numInstancesAvailable() > 0) {
                tap(*i->object().getComponent<Widget>(), "an attack program");
                wait(0.3);
                return;
            }
        FAIL() << "no attack program to install";
    }
    server::Credentials player, other;
    std::string simlink(int64_t ageMillis) {
        const auto p =
            S::EncodeValueTimestamprevCommonpartRandomvaloffsetChecksum(sharer, S::GetCurrentTimeMillis() - ageMillis);
        return "https://" + S::deepLinkHost + "/simlink.php?p=" + p[0] + "&t=" + p[1] + "&c=" + p[2] + "&q=" + p[3] +
               "&s=" + p[4];
    }
    int64_t sharer = 0;
};

TEST_F(LinksJourneyTest, AReplayLinkSharedFromTheConsolePlaysThatFightOnTheTargetsColdStartedGame) {
    prepare();
    // The player hacks the other one and disconnects.
    startGame();
    ASSERT_TRUE(waitForAdministration());
    F::LoadFight(F::FightMode::Fight, static_cast<int>(sharer));
    ASSERT_TRUE(waitUntil([] { return F::instance && F::instance->sceneReady; }, "the target's network", 60));
    wait(2);
    ASSERT_NO_FATAL_FAILURE(installAnAttack());
    ASSERT_EQ(F::fightPhase(), NetFightPhase::Brute);
    wait(3);
    tap("Leave/Disconnect");
    ASSERT_TRUE(waitUntil([&] { return isShown("YesNoDialog"); }, "the question whether to disconnect"));
    tap("YesNoDialog/OK");
    ASSERT_TRUE(waitUntil([] { return SceneInfo::canLoadAnotherScene; }, "the server's confirmation"));
    tap("FightOutcome/Content/OK");

    // The hack's row in the console shares the link.
    ASSERT_TRUE(waitForAdministration());
    tap("ConsoleButton/Console");
    wait(0.5);
    tap("Console/Content/Tabs/console_hacks");
    wait(0.5);
    const int fightId =
        widget("Console/Content/List/Hack")->object().getComponent<Ngui_Admin_Console_HacksListItem>()->attackId;
    Clipboard::setText("");
    tap("Console/Content/List/Hack/Body/Share");
    const std::string link = Clipboard::text();
    ASSERT_TRUE(link.starts_with("https://" + S::deepLinkHost + "/view_replay.php?r=")) << link;

    // The target starts the game with it.
    signInAs(other);
    GameOptions options;
    options.args = {link};
    startGame(options);
    ASSERT_TRUE(
        waitUntil([] { return F::instance && F::instance->sceneReady && AttackInfo::isReplay; }, "the replay", 90));
    EXPECT_FALSE(AttackInfo::isTestHack);
    EXPECT_EQ(AttackInfo::replayAttackId, fightId);
    wait(8);
    EXPECT_NE(F::fightPhase(), NetFightPhase::Viewing) << "the replay plays the attacker's installation";
}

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

TEST_F(LinksJourneyTest, ALinkThatOnlyMentionsTheGamesPagesConfirmsNothing) {
    prepare();
    startGame();
    ASSERT_TRUE(waitForAdministration());
    wait(2);
    const std::string me = std::to_string(PlayerInfo::playerId());
    auto verifications = [&] {
        const auto counts = server().commandCounts();
        const auto it = counts.find("email_verify");
        return it == counts.end() ? 0 : it->second;
    };
    for (const std::string& link : {"https://evil.example/page?next=" + S::deepLinkHost + "/verify&p=" + me + "&c=abc",
                                    "https://evil.example/x?u=zerlinq://verify&p=" + me + "&c=zzz",
                                    "https://not" + S::deepLinkHost + "/verify?p=" + me + "&c=abc"})
        IncomingLinks::deliver(link);
    wait(3);
    EXPECT_EQ(verifications(), 0);
    // The game's own link of the same form is followed.
    IncomingLinks::deliver("https://" + S::deepLinkHost + "/verify?p=" + me + "&c=abc");
    EXPECT_TRUE(waitUntil([&] { return verifications() == 1; }, "the confirmation sent"));
    // So is it over plain http, and after the game's scheme in any case, as a host is read.
    IncomingLinks::deliver("http://" + S::deepLinkHost + "/verify?p=" + me + "&c=abc");
    EXPECT_TRUE(waitUntil([&] { return verifications() == 2; }, "the confirmation of the http link sent"));
    IncomingLinks::deliver("ZERLINQ://Verify?p=" + me + "&c=abc");
    EXPECT_TRUE(waitUntil([&] { return verifications() == 3; }, "the confirmation of the capitalised link sent"));
}

TEST_F(LinksJourneyTest, AnAddressGivenAtTheGlobesEmailBonusIsConfirmedByTheLinkInItsMail) {
    prepare();
    startGame();
    ASSERT_TRUE(waitForAdministration());
    // The player refused the promo on an earlier visit: while one runs, the globe offers no e-mail bonus.
    if (const auto* promo = IngamePromosManager::activePromo()) {
        bool refused = false;
        NetRequest::NetRequest_ingamePromoReject(
            PlayerInfo::playerId(), promo->netPromoDetails.id,
            [&](const std::string&, const NetRequestException* exc, const std::any&) { refused = !exc; });
        ASSERT_TRUE(waitUntil([&] { return refused; }, "the promo refused"));
        restartGame();
        ASSERT_TRUE(waitForAdministration());
    }
    tap("WorldArea/World");
    ASSERT_TRUE(waitForScene("WORLD", 60));
    ASSERT_TRUE(waitUntil([] { return NetWorldControls::instance() && NetWorldControls::instance()->sceneReady; },
                          "the world reply", 60));
    wait(2);
    // After a run whose platform sign-in failed, the globe asks once to link the network: put off.
    if (NguiWindowManager::SomeDialogVisible()) tap("YesNoDialog/Cancel");
    auto* bonus = Engine::findObjectOfType<Ngui_World_EmailBonus>();
    ASSERT_TRUE(bonus && bonus->tapTarget) << "the e-mail bonus on the globe";
    // The globe turns to it.
    const glm::vec3 p = bonus->object().position();
    NetWorldControls::CenterTo({glm::degrees(std::atan2(p.z, p.x)), glm::degrees(std::asin(p.y / glm::length(p)))});
    wait(3);
    tapAt(bonus->tapTarget->getComponent<Widget>()->screenRect().center());
    ASSERT_TRUE(waitUntil([&] { return isShown("EmailSubscribe/Content/Address"); }, "the e-mail window"));
    tap("EmailSubscribe/Content/Address");
    type("player+zerlinq@example.com");
    const int credits = PlayerInfo::currency_credits();
    tap("EmailSubscribe/Content/Confirm");
    ASSERT_TRUE(waitUntil([&] { return isShown("OKDialog"); }, "the thanks for subscribing"));
    EXPECT_FALSE(bonus->tapTarget->activeInHierarchy()) << "the bonus is gone";
    tap("OKDialog/OK");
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

// A second start on the same folder whose link cannot go through the pipe (too long, or more than one line) ends
// at once: the first game keeps its session and its pipe, and takes the links of later starts.
TEST_F(LinksJourneyTest, ALaterStartWhoseLinkCannotBeHandedOverLeavesTheRunningGameAlone) {
    prepare();
    startGame();
    ASSERT_TRUE(waitForAdministration());
    const std::string session = PlayerInfo::sessionId;
    for (const std::string& link :
         {"zerlinq://verify?p=" + std::string(2100, '1'), std::string("zerlinq://a\nb"), std::string()}) {
        AppOptions second = App::options();
        second.link = link;
        EXPECT_EQ(App::run(second), 1) << link.size();
        ASSERT_TRUE(App::running());
    }
    wait(2);
    EXPECT_EQ(PlayerInfo::sessionId, session) << "no second login";
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Administration);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dataDir) / "links.pipe"));
    EXPECT_TRUE(IncomingLinks::sendToRunning(dataDir, simlink(60'000)));
    EXPECT_TRUE(waitForScene("MAIN_SCENE", 60));
    EXPECT_TRUE(AttackInfo::isTestHack);
}

} // namespace
} // namespace zq::test
