// Faults at the requests of the main journey (the sample player starts the game, upgrades a node and buys a
// builder): a reply delayed, dropped, cut short, garbled or turned into an error. The player plays on as a player
// would (answering what a dialog asks), the game comes back to a usable administration, nothing is paid twice or
// lost, and what it shows is what a restart loads. The short form runs a few cases; with ZERLINQ_FAULTS=all
// (scripts/faults) every kind at every request of the journey.
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "core/state/BuildersPrices.h"
#include "network/tables/NetNodeProperties.h"
#include "platform/device/Display.h"
#include "platform/net/Http.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Ui.h"
#include "play/AdministrationJourney.h"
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

// The requests of the journey, in the order it sends them.
const char* const kJourneyCommands[] = {"app_setting_get_list", "auth_id_password", "net_get_for_maintenance",
                                        "upgrade_node", "player_buy_builder"};

std::vector<FaultCase> cases() {
    const char* all = std::getenv("ZERLINQ_FAULTS");
    if (!all || std::string(all) != "all")
        return {{},
                {"upgrade_node", FaultKind::Delay, ErrorKind::Unknown, kLongDelay},
                {"upgrade_node", FaultKind::Drop},
                {"player_buy_builder", FaultKind::Cut},
                {"player_buy_builder", FaultKind::Garble},
                {"player_buy_builder", FaultKind::Error, ErrorKind::NetLockInterruptException},
                {"net_get_for_maintenance", FaultKind::Error, ErrorKind::WrongSessionIdException},
                {"auth_id_password", FaultKind::Delay, ErrorKind::Unknown, kShortDelay},
                {"app_setting_get_list", FaultKind::Drop}};
    std::vector<FaultCase> out{{}};
    for (const char* command : kJourneyCommands) {
        out.push_back({command, FaultKind::Delay, ErrorKind::Unknown, kShortDelay});
        out.push_back({command, FaultKind::Delay, ErrorKind::Unknown, kLongDelay});
        for (FaultKind kind : {FaultKind::Drop, FaultKind::Garble, FaultKind::Cut})
            out.push_back({command, kind});
        for (int e = 0; e <= static_cast<int>(ErrorKind::InvalidEmailFormatException); ++e)
            out.push_back({command, FaultKind::Error, static_cast<ErrorKind>(e)});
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
        return SceneInfo::GetSceneType() == SceneType::Administration && C::instance && C::instance->netReady;
    }
    // Taps a widget when the player can reach it.
    bool tapIfReachable(const std::string& path) {
        Widget* w = Ui::find(path);
        if (!w || !Ui::isVisible(*w) || !Ui::isReachable(*w)) return false;
        tapAt(w->screenRect().center());
        return true;
    }
    // Plays on as a player would after a failure, answering what a dialog asks, until the administration is
    // loaded and free; false when it never comes back.
    bool playOn(double maxSeconds = 120) {
        const double end = clock->monotonicSeconds() + maxSeconds;
        while (clock->monotonicSeconds() < end) {
            if (gameEnded()) return false;
            // A game too old for the server goes no further than asking for an update.
            if (isShown("Fade/Update")) {
                updateAsked_ = true;
                return false;
            }
            bool answered = false;
            for (const char* button :
                 {"OKDialog/OK", "YesNoDialog/OK", "ThreeWayDialog/OK", "Fade/Retry", "Fade/RetryLogin"})
                answered = answered || tapIfReachable(button);
            if (!answered && inAdministration() && !C::netManipulationDisabled && Http::awaitingCount() == 0) {
                if (!NguiWindowManager::SomeWindowVisible() && !NguiWindowManager::SomeDialogVisible()) return true;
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

    int upgraded_ = -1;
    bool updateAsked_ = false;
};

TEST_P(FaultsTest, TheGameComesBackAndNothingIsPaidTwiceOrLost) {
    const FaultCase& c = GetParam();
    // A reply that cannot be read is logged as an error where it is read; so is a redirection to another account
    // that names none (the server's always does).
    std::optional<AllowErrors> unreadable;
    if (c.kind == FaultKind::Garble || c.kind == FaultKind::Cut ||
        (c.kind == FaultKind::Error && c.error == ErrorKind::CpRedirectedException))
        unreadable.emplace("");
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
    ASSERT_NE(node, nullptr) << "the sample player has a node to upgrade in view";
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

INSTANTIATE_TEST_SUITE_P(Journey, FaultsTest, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return caseName(info.param); });

} // namespace
} // namespace zq::test
