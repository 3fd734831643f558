#pragma once
// The administration scene with the sample player on the built-in server: what the player sees of the network and
// purse, and how a journey enters and waits.
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "administration/Ngui_Administration_ProductionIndicator.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "network/behaviour/NetNodeAdminController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeType.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widget.h"
#include "play/YoungNetwork.h"
#include "server/Server.h"
#include "server/Store.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"

namespace zq::test {

using C = NetAdministrationControls;

// What the player sees of their network and purse.
struct Snapshot {
    int gold = 0, bitcoins = 0, credits = 0, experience = 0, builders = 0;
    std::map<int, std::tuple<int, int, int>> nodes; // server id: type, raw level, builders
    std::map<int, int> buildSeconds;                // server id: whole seconds left of a running build
    std::set<std::pair<int, int>> edges;
    bool operator==(const Snapshot&) const = default;
};

inline Snapshot snapshot() {
    Snapshot s;
    s.gold = PlayerInfo::currency_gold();
    s.bitcoins = PlayerInfo::currency_bitcoins();
    s.credits = PlayerInfo::currency_credits();
    s.experience = PlayerInfo::experience();
    s.builders = PlayerInfo::numBuilders();
    for (auto& n : NetNodeManager::allNodes) {
        if (!n) continue;
        s.nodes[n->serverId] = {static_cast<int>(n->nodeType()), n->levelRaw(), n->numBuildersUsed()};
        if (n->buildTime() > 0) s.buildSeconds[n->serverId] = static_cast<int>(n->buildTime());
        for (auto& m : n->neighbors)
            if (m) s.edges.insert({std::min(n->serverId, m->serverId), std::max(n->serverId, m->serverId)});
    }
    return s;
}

// The callout of gold to collect over a producing node where a tap reaches it, or none.
inline Ngui_Administration_ProductionIndicator* reachableGoldCallout() {
    Ngui_Administration_ProductionIndicator* callout = nullptr;
    for (auto& n : NetNodeManager::allNodes)
        if (auto* p = n ? dynamic_cast<NetNodeSpecialAdminProperties_NodeWithCurrencyProduction*>(
                              n->adminCtrl->specialProps.get())
                        : nullptr;
            p && p->productionIndicator && p->productionIndicator->shown() &&
            p->productionIndicator->currencyType == CurrencyType::Gold &&
            Ui::isReachable(*p->productionIndicator->object().getComponent<Widget>()))
            callout = p->productionIndicator.get();
    return callout;
}

inline std::string describe(const Snapshot& s) {
    std::string out = "gold " + std::to_string(s.gold) + " bc " + std::to_string(s.bitcoins) + " credits " +
                      std::to_string(s.credits) + " exp " + std::to_string(s.experience) + " builders " +
                      std::to_string(s.builders) + "\n";
    for (auto& [id, n] : s.nodes)
        out += std::to_string(id) + ": type " + std::to_string(std::get<0>(n)) + " level " +
               std::to_string(std::get<1>(n)) + " builders " + std::to_string(std::get<2>(n)) + "\n";
    for (auto& [id, t] : s.buildSeconds)
        out += std::to_string(id) + " builds " + std::to_string(t) + " s\n";
    for (auto& [a, b] : s.edges)
        out += std::to_string(a) + "-" + std::to_string(b) + " ";
    return out;
}

// Opens the console from its button and turns to its security log.
inline void openSecurityLog(GameTest& t) {
    t.tap("ConsoleButton/Console");
    ASSERT_TRUE(
        t.waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_Console; },
                    "the console"));
    t.wait(0.5);
    t.tap("Console/Content/Tabs/console_securityLog");
    t.wait(0.5);
}

class AdministrationJourneyTest : public GameTest {
protected:
    // The sample player, past every tutorial, signs in on the next start.
    void enterAsSample(GameOptions options = {}) {
        startGame(options);
        auto sample = server().createSampleAccount();
        Persistence::SavePlayerId(static_cast<int>(sample.id));
        Persistence::SavePlayerPass(sample.password);
        restartGame();
        ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
        ASSERT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the load"));
        // The rank change of the first load.
        NguiWindowManager::HideWindow();
        wait(1);
    }
    // The sample player with a young network: the same player's network cut down to its first nodes, loaded again.
    void enterAsSampleWithAYoungNetwork(GameOptions options = {}) {
        enterAsSample(options);
        {
            server::Store store((std::filesystem::path(dataDir) / "local-server.sqlite").string());
            keepAYoungNetwork(store, PlayerInfo::playerId());
        }
        restartGame();
        ASSERT_TRUE(waitForAdministration());
    }
    // Waits until no node moves more than `perSecond` units in a second, as a player waits for the network to come
    // to rest before aiming at a node; false when that takes longer than `maxSeconds`.
    bool waitUntilTheNetworkRests(double maxSeconds = 30, float perSecond = 0.1f) {
        auto shown = [] {
            std::vector<glm::vec3> at;
            for (auto& n : NetNodeManager::allNodes)
                at.push_back(n ? n->object().position() : glm::vec3(0));
            return at;
        };
        std::vector<glm::vec3> before = shown();
        for (double waited = 0; waited < maxSeconds; waited += 1) {
            wait(1);
            const std::vector<glm::vec3> now = shown();
            float moved = now.size() == before.size() ? 0 : perSecond;
            for (size_t i = 0; i < now.size() && i < before.size(); ++i)
                moved = std::max(moved, glm::length(now[i] - before[i]));
            if (moved < perSecond) return true;
            before = now;
        }
        return false;
    }
    // Lets every request in flight come back.
    void settle() {
        waitUntil([] { return !C::netManipulationDisabled; }, "the creation's reply");
        wait(1);
    }
    // A node that keeps another edge after a new one is joined to it and cut again: a node without an edge, or of a
    // single edge that it gives up for the new one, would then hang by the new edge alone, which could not be cut.
    static bool keepsItsEdges(const NetNode& n) { return n.maxNeighbors() > 1 && n.NeighborCount() > 0; }
    NetNode* randomNode(std::mt19937& rng) {
        auto& all = NetNodeManager::allNodes;
        if (all.empty()) return nullptr;
        return all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)].get();
    }
    // Taps a node until it is the selected one with its menu open; another node may stand in front of it, so the player
    // turns the view and taps again.
    bool selectNode(NetNode& node) {
        for (int attempt = 0; attempt < 6; ++attempt) {
            tapObject(node.object());
            wait(0.5);
            if (C::selectedNode.get() == &node && isShown("NodeMenu")) return true;
            dragAt({640, 420}, {760, 420}, 0.5);
            wait(1);
        }
        ADD_FAILURE() << "node " << node.serverId << " could not be selected";
        return false;
    }
    // Taps where a component's widget shows (an indicator over a node).
    void tapShown(const Component& c) {
        const auto* w = c.object().getComponent<Widget>();
        ASSERT_NE(w, nullptr);
        tapAt(w->screenRect().center());
    }
    // Answers the question that shows with Yes.
    void confirm(const std::string& what) {
        ASSERT_TRUE(waitUntil([this] { return isShown("YesNoDialog"); }, what));
        tap("YesNoDialog/OK");
        wait(0.5);
    }
    // Answers Yes when a question shows (some prices are too small to ask about).
    void confirmIfAsked() {
        wait(0.5);
        if (isShown("YesNoDialog")) tap("YesNoDialog/OK");
        wait(0.5);
    }
    // Quits, starts again and expects to find what the player left. A build that would end while the game comes
    // back (at most the start's and the load's waits) is waited out first: the game would show it running and
    // then load it finished.
    void expectTheSameAfterARestart() {
        constexpr double kStartSeconds = 60, kLoadSeconds = 30;
        wait(7); // the last upload leaves 5 s after the last edit
        settle();
        waitOutBuildsEndingWithin(kStartSeconds + kLoadSeconds);
        settle();
        const Snapshot before = snapshot();
        restartGame();
        ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", kStartSeconds));
        ASSERT_TRUE(
            waitUntil([] { return C::instance && C::instance->netReady; }, "the load after the restart", kLoadSeconds));
        Snapshot after = snapshot();
        // A running build's seconds may differ by the one that passed while the game came back.
        for (auto& [id, t] : after.buildSeconds)
            if (before.buildSeconds.count(id) && std::abs(before.buildSeconds.at(id) - t) <= 2)
                t = before.buildSeconds.at(id);
        EXPECT_EQ(before, after) << "before:\n" << describe(before) << "\nafter:\n" << describe(after);
    }
    void answerAnyQuestion() {
        if (auto* q = dynamic_cast<Ngui_GenericYesNoDialog*>(NguiWindowManager::activeDialog())) q->ButtonPressed_Yes();
        NguiWindowManager::HideDialog();
    }
};

} // namespace zq::test
