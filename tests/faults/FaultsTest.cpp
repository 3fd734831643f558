// Faults at the requests of the main journeys (the sample player starts the game, upgrades a node and buys a
// builder; the sample player hacks another network and comes back): a reply delayed, dropped, cut short, garbled or
// turned into an error. The player plays on as a player would (answering what a dialog asks), the game comes back
// to a usable administration, nothing is paid twice or lost, and what it shows is what a restart loads. The short
// form runs a few cases; with ZERLINQ_FAULTS=all (scripts/faults) every kind at every request of the journeys.
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/state/BuildersPrices.h"
#include "fight/NetFightControls.h"
#include "network/tables/NetNodeProperties.h"
#include "platform/device/Display.h"
#include "platform/net/Http.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Ui.h"
#include "play/AdministrationJourney.h"
#include "play/FightJourney.h"
#include "server/Store.h"
#include "support/ExpectedErrors.h"

namespace zq::test {
namespace {

using server::ErrorKind;
using server::FaultKind;

struct FaultCase {
    std::string command;
    FaultKind kind = FaultKind::Error;
    ErrorKind error = ErrorKind::Unknown;
    double delaySeconds = 0;
};

// Beyond the game's patience with a request (12 s), which it then sends again.
constexpr double kLongDelay = 20;
constexpr double kShortDelay = 5;

std::string caseName(const FaultCase& c) {
    if (c.command.empty()) return "NoFault";
    std::string kind;
    switch (c.kind) {
    case FaultKind::Delay:
        kind = c.delaySeconds > kShortDelay ? "LongDelay" : "ShortDelay";
        break;
    case FaultKind::Drop:
        kind = "Drop";
        break;
    case FaultKind::Garble:
        kind = "Garble";
        break;
    case FaultKind::Cut:
        kind = "Cut";
        break;
    case FaultKind::Error:
        kind = server::errorName(c.error);
        break;
    }
    std::string name = c.command + "_" + kind;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

bool allCases() {
    const char* all = std::getenv("ZERLINQ_FAULTS");
    return all && std::string(all) == "all";
}

// The requests of the journeys, in the order they send them. The journey without a fault checks that it sends no
// other, so that the long form faults every one.
const std::vector<std::string> kJourneyCommands = {"app_setting_get_list",
                                                   "auth_id_password",
                                                   "i18n_translations_get_language",
                                                   "get_node_types_and_levels",
                                                   "get_program_types_and_levels",
                                                   "shield_types_get_list",
                                                   "skin_types_get_list",
                                                   "rank_get_list",
                                                   "get_experience_list",
                                                   "builders_count_get_list",
                                                   "goal_types_get_list",
                                                   "hints_get_list",
                                                   "missions_get_list",
                                                   "net_get_for_maintenance",
                                                   "player_get_stats",
                                                   "player_missions_get_log",
                                                   "player_get_active_ingame_promos",
                                                   "news_get_list",
                                                   "world_news_get_list",
                                                   "upgrade_node",
                                                   "player_buy_builder"};
// The hack's, after the start (whose requests are the journey's above).
const std::vector<std::string> kHackCommands = {
    "net_get_for_attack", "fight_update_running", "fight", "goal_update", "net_leave", "net_get_for_maintenance",
    "player_get_stats",   "check_connectivity"};

// Every kind of fault at each of the commands, and the journey without one.
std::vector<FaultCase> everyFaultAt(const std::vector<std::string>& commands) {
    std::vector<FaultCase> out{{}};
    for (const std::string& command : commands) {
        out.push_back({command, FaultKind::Delay, ErrorKind::Unknown, kShortDelay});
        out.push_back({command, FaultKind::Delay, ErrorKind::Unknown, kLongDelay});
        for (FaultKind kind : {FaultKind::Drop, FaultKind::Garble, FaultKind::Cut})
            out.push_back({command, kind});
        for (int e = 0; e <= static_cast<int>(ErrorKind::InvalidEmailFormatException); ++e)
            out.push_back({command, FaultKind::Error, static_cast<ErrorKind>(e)});
    }
    return out;
}

std::vector<FaultCase> cases() {
    if (!allCases())
        return {{},
                {"upgrade_node", FaultKind::Delay, ErrorKind::Unknown, kLongDelay},
                {"upgrade_node", FaultKind::Drop},
                {"player_buy_builder", FaultKind::Cut},
                {"player_buy_builder", FaultKind::Garble},
                {"player_buy_builder", FaultKind::Error, ErrorKind::NetLockInterruptException},
                {"net_get_for_maintenance", FaultKind::Error, ErrorKind::WrongSessionIdException},
                {"auth_id_password", FaultKind::Delay, ErrorKind::Unknown, kShortDelay},
                {"app_setting_get_list", FaultKind::Drop},
                // A node table cut short was kept, and every load of the network failed on it.
                {"get_node_types_and_levels", FaultKind::Cut},
                {"player_missions_get_log", FaultKind::Error, ErrorKind::WrongSessionIdException}};
    return everyFaultAt(kJourneyCommands);
}

std::vector<FaultCase> hackCases() {
    if (!allCases())
        return {{},
                {"fight", FaultKind::Drop},
                {"fight", FaultKind::Error, ErrorKind::NetLockInterruptException},
                {"net_get_for_attack", FaultKind::Garble}};
    return everyFaultAt(kHackCommands);
}

// The commands answered since `before` (counts of the server) that are not among `faulted`.
std::vector<std::string> unfaulted(const std::map<std::string, int>& before, const std::map<std::string, int>& after,
                                   const std::vector<std::string>& faulted) {
    std::vector<std::string> out;
    for (const auto& [command, count] : after) {
        const auto was = before.find(command);
        if (count > (was == before.end() ? 0 : was->second) &&
            std::find(faulted.begin(), faulted.end(), command) == faulted.end())
            out.push_back(command);
    }
    return out;
}

// The account as the server keeps it, without what a reload changes by itself.
struct Account {
    int gold = 0, bitcoins = 0, credits = 0, builders = 0;
    size_t nodes = 0;
    int level = 0; // of the node the journey upgrades
    bool operator==(const Account&) const = default;
};

std::string describe(const Account& a) {
    return fmt::format("gold {} bc {} credits {} builders {} nodes {} level {}", a.gold, a.bitcoins, a.credits,
                       a.builders, a.nodes, a.level);
}

class FaultsTest : public AdministrationJourneyTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    static bool inAdministration() {
        // A failure that sends the game back to the start covers the loaded administration first.
        return SceneInfo::GetSceneType() == SceneType::Administration && C::instance && C::instance->netReady &&
               !SceneInfo::alreadyTransitioningToAnotherScene();
    }
    // Taps a widget when the player can reach it.
    bool tapIfReachable(const std::string& path) {
        Widget* w = Ui::find(path);
        if (!w || !Ui::isVisible(*w) || !Ui::isReachable(*w)) return false;
        tapAt(w->screenRect().center());
        return true;
    }
    // Plays on as a player would after a failure, answering what a dialog asks, until the administration is
    // loaded and free (or `arrived` holds); false when it never comes back.
    bool playOn(double maxSeconds = 120, const std::function<bool()>& arrived = nullptr) {
        const double end = clock->monotonicSeconds() + maxSeconds;
        while (clock->monotonicSeconds() < end) {
            if (gameEnded()) return false;
            if (arrived && arrived()) return true;
            // A game too old for the server goes no further than asking for an update.
            if (isShown("Fade/Update")) {
                updateAsked_ = true;
                return false;
            }
            bool answered = false;
            for (const char* button :
                 {"OKDialog/OK", "YesNoDialog/OK", "ThreeWayDialog/OK", "Fade/Retry", "Fade/RetryLogin",
                  "FightOutcome/OK", "FinishedGoals/Window/Content/Confirm", "FollowUsDialog/OK",
                  // A target that cannot be hacked now leaves the player on the globe: back to the network.
                  "Menu/Network"})
                answered = answered || tapIfReachable(button);
            if (!answered && inAdministration() && !C::netManipulationDisabled && Http::awaitingCount() == 0) {
                if (!NguiWindowManager::SomeWindowVisible() && !NguiWindowManager::SomeDialogVisible()) {
                    // The player looks at the network once its cover has opened.
                    waitForCoverToOpen();
                    return true;
                }
                // A window the load opened (the rank change): the back key closes it.
                if (!NguiWindowManager::SomeDialogVisible()) press(Key::Escape);
            }
            wait(0.5);
        }
        return false;
    }
    // Plays on; false, failing the test, when the game does not come back (unless the fault is the server asking
    // for a newer game, which ends the journey there).
    bool cameBack(const std::string& when) {
        if (playOn()) return true;
        const FaultCase& c = GetParam();
        if (!updateAsked_ || c.kind != FaultKind::Error || c.error != ErrorKind::OldVersionException)
            ADD_FAILURE() << "the game did not come back " << when << ": " << screenState();
        return false;
    }
    // The scene and the buttons the player can reach, for a failure's message.
    static std::string screenState() {
        std::string out = "scene " + Engine::currentSceneName() + ", buttons:";
        for (Button* b : Engine::findObjectsOfType<Button>())
            if (auto* w = b->object().getComponent<Widget>(); w && Ui::isVisible(*w) && Ui::isReachable(*w))
                out += " " + b->object().parent()->name() + "/" + b->object().name();
        return out;
    }
    // A finished node that can be upgraded, seen free of the UI, that produces nothing (a tap would collect).
    static NetNode* upgradable() {
        for (auto& n : NetNodeManager::allNodes) {
            if (!n || n->buildTime() > 0 || n->GetUpgradeBlocker() != NodeUpgradeBlocker::None ||
                n->nodeType() == NetNodeType::Core ||
                dynamic_cast<NetNodeSpecialAdminProperties_NodeWithCurrencyProduction*>(
                    n->adminCtrl->specialProps.get()))
                continue;
            const glm::vec3 p = Camera::main()->worldToScreenPoint(n->object().position());
            const glm::vec2 s(p);
            const glm::vec2 screen = Display::screenSize();
            if (p.z > 0 && s.x > 60 && s.y > 60 && s.x < screen.x - 60 && s.y < screen.y - 60 && !Ui::hitTest(s))
                return n.get();
        }
        return nullptr;
    }
    Account account() const {
        Account a{PlayerInfo::currency_gold(), PlayerInfo::currency_bitcoins(), PlayerInfo::currency_credits(),
                  PlayerInfo::numBuilders(),   NetNodeManager::allNodes.size(), 0};
        for (auto& n : NetNodeManager::allNodes)
            if (n && n->serverId == upgraded_) a.level = n->levelRaw();
        return a;
    }

    // A reply that cannot be read is logged as an error where it is read; so is a redirection to another account
    // that names none (the server's always does).
    void allowUnreadable(std::optional<AllowErrors>& allowed) const {
        const FaultCase& c = GetParam();
        if (c.kind == FaultKind::Garble || c.kind == FaultKind::Cut ||
            (c.kind == FaultKind::Error && c.error == ErrorKind::CpRedirectedException))
            allowed.emplace("");
    }

    int upgraded_ = -1;
    bool updateAsked_ = false;
};

// The hack journey: the sample player hacks another sample network, leaves the fight and comes back to its own.
class HackFaultsTest : public FaultsTest {
protected:
    struct Purse {
        int64_t gold = 0, bitcoins = 0;
    };
    struct Fight {
        int64_t gold = 0, bitcoins = 0; // taken
    };
    server::Store store() const {
        return server::Store((std::filesystem::path(dataDir) / "local-server.sqlite").string());
    }
    Purse purseOf(int64_t player) const {
        server::Store s = store();
        SQLite::Statement q(s.db(), "SELECT gold, bitcoins FROM players WHERE id = ?");
        q.bind(1, player);
        if (!q.executeStep()) return {-1, -1};
        return {q.getColumn(0).getInt64(), q.getColumn(1).getInt64()};
    }
    std::vector<Fight> fights(int64_t attacker, int64_t target) const {
        server::Store s = store();
        SQLite::Statement q(s.db(), "SELECT coalesce(gold_taken, 0), coalesce(bitcoins_taken, 0) FROM fights "
                                    "WHERE attacker = ? AND target = ? AND test = 0");
        q.bind(1, attacker);
        q.bind(2, target);
        std::vector<Fight> out;
        while (q.executeStep())
            out.push_back({q.getColumn(0).getInt64(), q.getColumn(1).getInt64()});
        return out;
    }
    // The lowest rank, whose won hacks bring no loot beyond what they take.
    void lowestRank(int64_t player) const {
        server::Store s = store();
        SQLite::Statement q(s.db(), "UPDATE players SET reputation = 0, max_reputation = 0 WHERE id = ?");
        q.bind(1, player);
        q.exec();
    }
    FightJourney fight{*this};
};

TEST_P(HackFaultsTest, TheGameComesBackAndTheLootIsTakenOnce) {
    using F = NetFightControls;
    const FaultCase& c = GetParam();
    std::optional<AllowErrors> unreadable;
    allowUnreadable(unreadable);
    startGame();
    const auto attacker = server().createSampleAccount();
    const auto target = server().createSampleAccount();
    lowestRank(attacker.id);
    Persistence::SavePlayerId(static_cast<int>(attacker.id));
    Persistence::SavePlayerPass(attacker.password);
    restartGame();
    ASSERT_TRUE(playOn()) << screenState();
    const Purse attackerBefore = purseOf(attacker.id), targetBefore = purseOf(target.id);

    const std::map<std::string, int> sentAtStart = server().commandCounts();
    if (!c.command.empty()) server().addFault({c.kind, c.command, 1, c.delaySeconds, c.error});
    F::LoadFight(F::FightMode::Fight, static_cast<int>(target.id));
    // The target's network, or the way back when the game gives up on it.
    const auto ready = [] { return F::instance && F::instance->sceneReady; };
    ASSERT_TRUE(waitUntil(
        [&] {
            return ready() || SceneInfo::GetSceneType() != SceneType::Administration ||
                   NguiWindowManager::SomeDialogVisible();
        },
        "the fight, or a word why not", 60));
    const bool fought = playOn(60, ready) && ready();
    if (fought) {
        FightJourney::nameCountries();
        wait(2);
        // Until the Core's data is all down, which the loot comes with.
        fight.pushFromTheFront(160, FightJourney::coreDownloaded, 1);
        if (F::fightPhase() != NetFightPhase::Ended && tapIfReachable("Leave/Disconnect")) {
            wait(0.5);
            tapIfReachable("YesNoDialog/OK");
        }
    }
    if (!cameBack("after the hack")) return;
    wait(8);
    if (!cameBack("in the end")) return;
    const Account shown = account();
    if (c.command.empty())
        EXPECT_EQ(fmt::format("{}", fmt::join(unfaulted(sentAtStart, server().commandCounts(), kHackCommands), " ")),
                  "")
            << "requests of the hack that no fault case covers";
    restartGame();
    if (!cameBack("after the restart")) return;
    EXPECT_EQ(describe(shown), describe(account())) << "what the game showed is not what the server keeps";

    // One fight at most took loot (one asked for again, or whose outcome was refused, took nothing): the target
    // lost what the fights record as taken, and the attacker gained just that.
    Fight taken;
    int looted = 0;
    for (const Fight& f : fights(attacker.id, target.id)) {
        looted += f.gold > 0 || f.bitcoins > 0;
        taken.gold += f.gold;
        taken.bitcoins += f.bitcoins;
    }
    EXPECT_LE(looted, 1);
    const Purse a = purseOf(attacker.id), t = purseOf(target.id);
    EXPECT_EQ(targetBefore.gold - t.gold, taken.gold);
    EXPECT_EQ(targetBefore.bitcoins - t.bitcoins, taken.bitcoins);
    EXPECT_EQ(a.gold - attackerBefore.gold, taken.gold);
    EXPECT_EQ(a.bitcoins - attackerBefore.bitcoins, taken.bitcoins);
    if (c.command.empty()) EXPECT_GT(taken.gold, 0) << "without a fault the hack takes gold";
}

TEST_P(FaultsTest, TheGameComesBackAndNothingIsPaidTwiceOrLost) {
    const FaultCase& c = GetParam();
    std::optional<AllowErrors> unreadable;
    allowUnreadable(unreadable);
    startGame();
    const auto sample = server().createSampleAccount();
    Persistence::SavePlayerId(static_cast<int>(sample.id));
    Persistence::SavePlayerPass(sample.password);
    GameOptions faulty;
    if (!c.command.empty()) faulty.serverFaults = {{c.kind, c.command, 1, c.delaySeconds, c.error}};
    stopGame();
    startGame(faulty);
    if (!cameBack("after the start")) return;

    NetNode* node = upgradable();
    ASSERT_NE(node, nullptr) << "the sample player has a node to upgrade in view: " << screenState();
    upgraded_ = node->serverId;
    const Account before = account();
    const NetNodeProperties& props = NetNodeTypeMethods::GetNodeProperties(node->nodeType());
    ASSERT_LT(before.level, props.levelCount());
    const int upgradePrice = props.price[static_cast<size_t>(before.level)];
    const auto upgradeCurrency = static_cast<CurrencyType>(props.currency[static_cast<size_t>(before.level)]);
    const int builderPrice = BuildersPrices::GetPriceForBuilder(before.builders + 1);

    // The upgrade, from the node's menu; whatever the fault does to it, the player plays on.
    tapObject(node->object());
    wait(0.5);
    if (tapIfReachable("NodeMenu/Upgrade")) {
        wait(0.5);
        tapIfReachable("NodeUpgrade/Upgrade");
    }
    wait(1);
    if (!cameBack("after the upgrade")) return;
    // A builder, after the question about its price.
    if (tapIfReachable("Builders/Buy")) {
        wait(0.5);
        tapIfReachable("YesNoDialog/OK");
    }
    wait(1);
    if (!cameBack("after the builder")) return;
    wait(8);
    if (!cameBack("in the end")) return;
    const Account shown = account();
    if (c.command.empty())
        EXPECT_EQ(fmt::format("{}", fmt::join(unfaulted({}, server().commandCounts(), kJourneyCommands), " ")), "")
            << "requests of the journey that no fault case covers";

    restartGame();
    if (!cameBack("after the restart")) return;
    const Account stored = account();
    EXPECT_EQ(describe(shown), describe(stored)) << "what the game showed is not what the server keeps";

    // Each action took effect once or not at all, and was paid exactly as often.
    const int upgrades = stored.level - before.level, builders = stored.builders - before.builders;
    EXPECT_TRUE(upgrades == 0 || upgrades == 1) << describe(before) << " -> " << describe(stored);
    EXPECT_TRUE(builders == 0 || builders == 1) << describe(before) << " -> " << describe(stored);
    Account expected = before;
    expected.level += upgrades;
    expected.builders += builders;
    (upgradeCurrency == CurrencyType::Bitcoins ? expected.bitcoins : expected.gold) -= upgrades * upgradePrice;
    expected.credits -= builders * builderPrice;
    EXPECT_EQ(describe(stored), describe(expected)) << "before: " << describe(before);
    if (c.command.empty()) EXPECT_TRUE(upgrades == 1 && builders == 1) << "without a fault the journey does both";
}

// Every node table the server sends is cut short, so the network outgrows each one. The game fetches the table once
// more and then waits at the start with the error and its retry, rather than going round for good; a retry with
// the server's whole table comes back to the network.
class NodeTableFaultTest : public AdministrationJourneyTest {};

TEST_F(NodeTableFaultTest, ATableThatStaysCutStopsAtTheStartWithTheError) {
    AllowErrors unreadable("");
    startGame();
    const auto sample = server().createSampleAccount();
    Persistence::SavePlayerId(static_cast<int>(sample.id));
    Persistence::SavePlayerPass(sample.password);
    GameOptions faulty;
    faulty.serverFaults = {{FaultKind::Cut, "get_node_types_and_levels", 2}};
    stopGame();
    startGame(faulty);
    const auto fetches = [&] { return server().commandCounts()["get_node_types_and_levels"]; };
    ASSERT_TRUE(waitUntil([&] { return fetches() == 2 && isShown("OKDialog/OK"); }, "the error", 120));
    wait(30);
    EXPECT_EQ(Engine::currentSceneName(), "Splash");
    EXPECT_EQ(fetches(), 2);
    EXPECT_EQ(server().commandCounts()["net_get_for_maintenance"], 2);
    tap("OKDialog/OK");
    wait(0.5);
    ASSERT_TRUE(isShown("Fade/Retry"));
    tap("Fade/Retry");
    ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the load after the retry", 120));
    EXPECT_EQ(fetches(), 3);
}

INSTANTIATE_TEST_SUITE_P(Journey, FaultsTest, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return caseName(info.param); });
INSTANTIATE_TEST_SUITE_P(Journey, HackFaultsTest, ::testing::ValuesIn(hackCases()),
                         [](const auto& info) { return caseName(info.param); });

} // namespace
} // namespace zq::test
