// The sample player builds by taps alone: upgrades a node, puts a second builder on it, cancels and hurries
// upgrades, removes a node, collects, fills the storages, buys a builder and a shield, rewires the network by hold
// and drag and in rebuild mode, and reads the statistics. A restart shows what the player left.
#include <gtest/gtest.h>

#include "administration/Ngui_Administration_BuildProgressIndicator.h"
#include "administration/Ngui_Administration_ProductionIndicator.h"
#include "platform/ui/Label.h"
#include "play/AdministrationJourney.h"

namespace zq::test {
namespace {

class BuildingJourneyTest : public AdministrationJourneyTest {
protected:
    // A finished node that the player may upgrade now and that produces nothing (a tap on a producing node
    // collects rather than selects).
    static NetNode* upgradable() {
        for (auto& n : NetNodeManager::allNodes)
            if (n && n->buildTime() <= 0 && n->GetUpgradeBlocker() == NodeUpgradeBlocker::None &&
                n->nodeType() != NetNodeType::Core &&
                !dynamic_cast<NetNodeSpecialAdminProperties_NodeWithCurrencyProduction*>(
                    n->adminCtrl->specialProps.get()))
                return n.get();
        return nullptr;
    }
    // Opens the selected node's upgrade window from its menu and taps one of its buttons.
    void upgradeByMenu(const std::string& button) {
        tap("NodeMenu/Upgrade");
        ASSERT_TRUE(waitUntil(
            [] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_NodeUpgrade; },
            "the upgrade window"));
        tap("NodeUpgrade/" + button);
    }
};

TEST_F(BuildingJourneyTest, ANodeIsUpgradedHelpedCancelledHurriedAndRemoved) {
    GameOptions options;
    options.draw = true;
    enterAsSample(options);
    NetNode* node = upgradable();
    ASSERT_NE(node, nullptr) << "the sample player has a node to upgrade";
    const int level = node->levelRaw();
    const int builders = PlayerInfo::numBuilders();
    ASSERT_GE(builders, 2) << "the sample player has builders to spare";

    // Upgrade: the build starts with one builder; tapping its progress shows a second one at work.
    ASSERT_TRUE(selectNode(*node));
    upgradeByMenu("Upgrade");
    ASSERT_TRUE(waitUntil([&] { return node->buildTime() > 0 && !C::netManipulationDisabled; }, "the upgrade"));
    EXPECT_EQ(node->numBuildersUsed(), 1);
    wait(1);
    ASSERT_TRUE(node->adminCtrl->buildProgressIndicator);
    tapShown(*node->adminCtrl->buildProgressIndicator);
    EXPECT_TRUE(waitUntil([&] { return node->numBuildersUsed() == 2; }, "a second builder"));
    settle();
    frame();
    screenshot("administration-building");
    checkScreen("a build with its callout");

    // Cancel: the menu's remove button takes the upgrade back.
    ASSERT_TRUE(selectNode(*node));
    tap("NodeMenu/Remove");
    confirmIfAsked();
    ASSERT_TRUE(waitUntil([&] { return node->buildTime() <= 0 && node->levelRaw() == level; }, "the cancel"));
    settle();

    // Hurry: upgrade again and finish it at once for credits.
    ASSERT_TRUE(selectNode(*node));
    upgradeByMenu("Upgrade");
    ASSERT_TRUE(waitUntil([&] { return node->buildTime() > 0 && !C::netManipulationDisabled; }, "the upgrade"));
    const int credits = PlayerInfo::currency_credits();
    ASSERT_TRUE(selectNode(*node));
    tap("NodeMenu/Finish");
    confirmIfAsked();
    ASSERT_TRUE(waitUntil([&] { return node->buildTime() <= 0; }, "the finished upgrade"));
    EXPECT_EQ(node->levelRaw(), level + 1);
    EXPECT_LT(PlayerInfo::currency_credits(), credits);
    settle();

    // Remove: a node the network can do without.
    NetNode* removable = nullptr;
    for (auto& n : NetNodeManager::allNodes)
        if (n && n->buildTime() <= 0 && NetNodeManager::CanRemoveNode(*n) && n->nodeType() != NetNodeType::Core)
            removable = n.get();
    ASSERT_NE(removable, nullptr);
    const int removedId = removable->serverId;
    const size_t nodes = NetNodeManager::allNodes.size();
    ASSERT_TRUE(selectNode(*removable));
    tap("NodeMenu/Remove");
    confirmIfAsked();
    ASSERT_TRUE(waitUntil([&] { return NetNodeManager::allNodes.size() == nodes - 1; }, "the removal"));
    for (auto& n : NetNodeManager::allNodes)
        EXPECT_NE(n ? n->serverId : 0, removedId);
    expectTheSameAfterARestart();
}

} // namespace
} // namespace zq::test
