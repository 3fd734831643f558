// The missions' people and the player's friends speak in messages at the left of the administration, which stay
// until tapped away: a young network stands beside them, on a wide screen and on a 4:3 one, and the view goes back
// to its own framing once they are gone. A view the player has moved is left where they put it, and the wallet's
// six-figure amounts end before their fill buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdministrationJourney.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/ui/Ngui_PopupMessage.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

class AdministrationFramingTest : public AdministrationJourneyTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    // The sample player's network cut down to its first nodes, as a new player's is when the first missions open,
    // come to rest.
    void enterYoungNetwork() {
        GameOptions options;
        options.size = GetParam();
        enterAsSampleWithAYoungNetwork(options);
        ASSERT_TRUE(waitUntilTheNetworkRests());
    }
    static void announce(const std::string& text, const std::string& id) {
        Ngui_TransparentPopupPanel::ShowNewMessage("Mission", text, 0, nullptr, id);
    }
    // The nodes that a message shown (however dimmed) covers, with their model above and their label below.
    static int coveredNodes() {
        constexpr float kModelAndLabel = 50;
        int covered = 0;
        for (const Ref<NetNode>& node : NetNodeManager::allNodes) {
            if (!node) continue;
            const glm::vec3 at = Camera::main()->worldToScreenPoint(node->object().position());
            for (const Ref<Ngui_PopupMessage>& message : Ngui_TransparentPopupPanel::instance()->allMessages) {
                Widget* bg = message ? message->bg.get() : nullptr;
                if (!bg || !bg->object().activeInHierarchy() || bg->finalAlpha() <= 0) continue;
                const Rect r = bg->screenRect();
                if (at.x < r.max().x && at.y > r.min().y - kModelAndLabel && at.y < r.max().y + kModelAndLabel) {
                    ++covered;
                    break;
                }
            }
        }
        return covered;
    }
};

TEST_P(AdministrationFramingTest, AYoungNetworkStandsBesideTheMessagesUntilTheyGo) {
    enterYoungNetwork();
    ASSERT_FALSE(NetNodeManager::allNodes.empty());
    auto* cam = Engine::findObjectOfType<CameraManipulation_final01>();
    ASSERT_TRUE(cam);
    // The messages of the first load tapped away: the camera's own framing.
    Ngui_TransparentPopupPanel::RemoveAllMessages();
    wait(3);
    const glm::vec3 own = cam->targetPos;

    announce("Dead Drop is open: a courier's network near Tunis.", "mu12");
    announce("Glass Harbour is open: a shipping line's network in Rotterdam.", "mu13");
    announce("Night Shift is open: a call centre near Lisbon.", "mu14");
    wait(4); // the messages come in, and the view settles
    EXPECT_NE(cam->targetPos, own) << "the view makes way for the messages";
    // A wide screen has room for all of it beside them; on a 4:3 one the layout the network comes to may be too
    // wide to stand clear without going into the haze, and its outermost node may reach under them.
    const bool wide = GetParam().x * 3 > GetParam().y * 4;
    EXPECT_LE(coveredNodes(), wide ? 0 : 1) << "nodes under the messages";
    for (const Ref<NetNode>& node : NetNodeManager::allNodes)
        EXPECT_LT(Camera::main()->worldToScreenPoint(node->object().position()).x, static_cast<float>(GetParam().x))
            << "a node off the screen";

    Ngui_TransparentPopupPanel::RemoveAllMessages();
    wait(3);
    EXPECT_EQ(cam->targetPos, own) << "the view goes back to its own framing";
}

// On a 4:3 screen a grown network stands beside the messages too: they are narrower there and the view backs off a
// little into the haze. A wide screen keeps the network's own framing, its left edge under them a while: once read,
// those that lie over it fade out, still listed, and a new message brings them all back.
TEST_P(AdministrationFramingTest, AGrownNetworkStandsBesideTheMessagesToo) {
    GameOptions options;
    options.size = GetParam();
    enterAsSample(options);
    ASSERT_TRUE(waitUntilTheNetworkRests());
    Ngui_TransparentPopupPanel::RemoveAllMessages();
    wait(3);
    announce("Dead Drop is open: a courier's network near Tunis.", "mu12");
    announce("Glass Harbour is open: a shipping line's network in Rotterdam.", "mu13");
    announce("Night Shift is open: a call centre near Lisbon.", "mu14");
    auto onTheScreen = [&] {
        for (const Ref<NetNode>& node : NetNodeManager::allNodes) {
            if (!node) continue;
            const glm::vec3 at = Camera::main()->worldToScreenPoint(node->object().position());
            EXPECT_GT(at.x, 0.f) << "a node off the screen";
            EXPECT_LT(at.x, static_cast<float>(GetParam().x)) << "a node off the screen";
        }
    };
    wait(4);
    const bool wide = GetParam().x * 3 > GetParam().y * 4;
    const int coveredUnread = coveredNodes();
    EXPECT_LE(coveredUnread, wide ? 2 : 0) << "nodes under the messages";
    onTheScreen();

    wait(20); // read at an unhurried pace
    EXPECT_EQ(coveredNodes(), 0) << "nodes under the read messages (" << coveredUnread << " while unread)";
    Ngui_TransparentPopupPanel* panel = Ngui_TransparentPopupPanel::instance();
    EXPECT_EQ(panel->allMessages.size(), 3u) << "read messages stay listed";
    onTheScreen();
    announce("Your Farm is full.", "");
    wait(0.5);
    for (const Ref<Ngui_PopupMessage>& message : panel->allMessages)
        EXPECT_FLOAT_EQ(message->bg->finalAlpha(), 1.f) << "\"" << message->text << "\" back with the new one";
}

TEST_P(AdministrationFramingTest, AViewThePlayerMovedStaysWhereTheyPutIt) {
    enterYoungNetwork();
    wait(4);
    auto* cam = Engine::findObjectOfType<CameraManipulation_final01>();
    ASSERT_TRUE(cam);
    const glm::vec2 middle = glm::vec2(GetParam()) / 2.f;
    dragAt(middle, middle + glm::vec2(-120, 40), 0.5);
    wait(2);
    const glm::vec3 moved = cam->targetPos;
    announce("Dead Drop is open: a courier's network near Tunis.", "mu12");
    wait(3);
    EXPECT_EQ(cam->targetPos, moved);
}

TEST_P(AdministrationFramingTest, TheWalletsFiguresEndBeforeTheirFillButtons) {
    GameOptions options;
    options.size = GetParam();
    enterAsSample(options); // six-figure amounts and stores
    wait(2);
    for (const std::string counter : {"Gold", "Bitcoins"}) {
        const float button = widget(counter + "/Add")->screenRect().min().x;
        for (const std::string figure : {"Amount", "Max"}) {
            auto* label = widget(counter + "/" + figure)->object().getComponent<Label>();
            ASSERT_TRUE(label);
            const Rect box = label->screenRect();
            const float end = box.min().x + label->textSize().x * box.w / label->size().x;
            EXPECT_LT(end, button) << counter << " " << figure << " \"" << label->text() << "\" under the button";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, AdministrationFramingTest,
                         ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{1024, 768}), [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
} // namespace zq::test
