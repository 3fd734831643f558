// Starting an upgrade by taps plans the notification of its end, through the replanning that every timer change
// asks for.
#include <gtest/gtest.h>

#include "network/tables/NetNodeProperties.h"
#include "platform/device/Notifications.h"
#include "play/AdministrationJourney.h"
#include "services/NotificationManager.h"

namespace zq::test {
namespace {

// Keeps planned notifications in memory instead of handing them to the device. Since cancelling
// empties the list and scheduling appends to it, `planned` holds what was scheduled after the
// latest cancel.
class Recorder : public Notifications::Service {
public:
    void show(const std::string&, const std::string&, const std::string&) override {}
    void removeDelivered() override {}
    void schedule(const std::string&, const std::string& title, const std::string& body, int64_t seconds) override {
        planned.push_back({title, body, seconds});
    }
    void cancelScheduled() override { planned.clear(); }
    // Answers within the call, so the test never waits for a permission dialog.
    void requestPermission(std::function<void(Notifications::Permission)> answer) override {
        answer(Notifications::Permission::Authorized);
    }
    void registerForPush(Notifications::PushAnswer answer) override { answer("", "no push service here"); }
    void unregisterForPush() override {}
    struct Planned {
        std::string title, body;
        int64_t seconds;
    };
    std::vector<Planned> planned;
};

class NotificationJourneyTest : public AdministrationJourneyTest {};

TEST_F(NotificationJourneyTest, StartingAnUpgradePlansItsNotification) {
    auto recorder = std::make_shared<Recorder>();
    Notifications::setService(recorder);
    enterAsSample();
    NetNode* node = nullptr;
    // Takes the first node that can be upgraded right now: nothing being built on it, no blocker,
    // and not the Core.
    for (auto& n : NetNodeManager::allNodes)
        if (!node && n && n->buildTime() <= 0 && n->GetUpgradeBlocker() == NodeUpgradeBlocker::None &&
            n->nodeType() != NetNodeType::Core)
            node = n.get();
    ASSERT_NE(node, nullptr);
    const std::string name = node->nodeTypeProperties->name();
    // Read before the tap, because the notification names the level being built: from level 3 the
    // body must contain "4".
    const int level = node->levelRaw();
    C::SelectNode(node, false);
    NguiWindowManager::ShowWindow(NguiWindowType::Administration_NodeUpgrade, false);
    wait(0.5);
    tap("NodeUpgrade/Upgrade");
    // Replanning may clear and refill the list at any moment, so each poll searches it afresh and
    // keeps no entry between polls.
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const auto& p : recorder->planned)
                if (p.title == ML::Text("notification_nodeUpgrade_title") &&
                    p.body.find(std::to_string(level + 1)) != std::string::npos &&
                    p.body.find(name) != std::string::npos)
                    return p.seconds > 0;
            return false;
        },
        "the upgrade's notification"));
    // Takes the recorder out of the shared service slot, so that it does not outlast this test
    // there.
    Notifications::setService(nullptr);
}

} // namespace
} // namespace zq::test
