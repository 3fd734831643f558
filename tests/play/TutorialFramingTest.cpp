// Ada's messages stand at the left of the screen and stay until tapped away; the tutorials' hacks frame their
// network in the part of the screen they leave free, on a wide screen and on a 4:3 one.
#include <gtest/gtest.h>

#include "TutorialPlayer.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Widget.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

class TutorialFramingTest : public GameTest, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(TutorialFramingTest, TheHacksNetworkStandsBesideAdasMessages) {
    GameOptions options;
    options.size = GetParam();
    startGame(options);
    ASSERT_TRUE(waitForScene("TUTORIAL_A"));
    wait(1);
    TutorialPlayer player(*this);
    TutorialPlayer::enterTutorial(3000);
    ASSERT_TRUE(player.playUntil("TUTORIAL_C"));
    // The program strip is asked for: Ada has said three things by now.
    ASSERT_TRUE(player.playUntilPhase(50));
    wait(2); // the view settles
    SceneObject* popups = Engine::findObject("Popups");
    Widget* messages = popups ? popups->getComponent<Widget>() : nullptr;
    ASSERT_TRUE(messages);
    const float edge = messages->screenRect().max().x;
    Camera* view = Camera::main();
    ASSERT_TRUE(view);
    ASSERT_FALSE(NetNodeManager::allNodes.empty());
    for (const Ref<NetNode>& node : NetNodeManager::allNodes) {
        ASSERT_TRUE(node);
        const glm::vec3 at = view->worldToScreenPoint(node->object().position());
        EXPECT_GT(at.x, edge) << "a node under the messages, at x " << at.x;
        EXPECT_LT(at.x, static_cast<float>(options.size.x)) << "a node off the screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialFramingTest, ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
} // namespace zq::test
