// The missions' people and the player's friends speak in messages at the left of the administration, which stay
// until tapped away: a young network stands beside them, on a wide screen and on a 4:3 one, and the view goes back
// to its own framing once they are gone. A view the player has moved is left where they put it.
#include <gtest/gtest.h>

#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/state/Persistence.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Widget.h"
#include "server/Server.h"
#include "server/Store.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

class AdministrationFramingTest : public GameTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    // The sample player's network cut down to its first nodes, as a new player's is when the first missions open.
    void enterYoungNetwork() {
        GameOptions options;
        options.size = GetParam();
        startGame(options);
        auto sample = server().createSampleAccount();
        {
            server::Store store((std::filesystem::path(dataDir) / "local-server.sqlite").string());
            for (const char* sql : {"DELETE FROM nodes WHERE player_id = ?1 AND ord >= 7",
                                    "DELETE FROM edges WHERE player_id = ?1 AND (a NOT IN (SELECT id FROM nodes WHERE "
                                    "player_id = ?1) OR b NOT IN (SELECT id FROM nodes WHERE player_id = ?1))"}) {
                SQLite::Statement q(store.db(), sql);
                q.bind(1, sample.id);
                q.exec();
            }
        }
        Persistence::SavePlayerId(static_cast<int>(sample.id));
        Persistence::SavePlayerPass(sample.password);
        restartGame();
        ASSERT_TRUE(waitForAdministration());
    }
    static void announce(const std::string& text, const std::string& id) {
        Ngui_TransparentPopupPanel::ShowNewMessage("Mission", text, 0, nullptr, id);
    }
    // The nodes' screen x, from left to right.
    static std::vector<float> nodesSeenAt() {
        std::vector<float> xs;
        for (const Ref<NetNode>& node : NetNodeManager::allNodes)
            if (node) xs.push_back(Camera::main()->worldToScreenPoint(node->object().position()).x);
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    static float messagesEdge() {
        SceneObject* popups = Engine::findObject("Popups");
        Widget* messages = popups ? popups->getComponent<Widget>() : nullptr;
        return messages ? messages->screenRect().max().x : 0;
    }
};

TEST_P(AdministrationFramingTest, AYoungNetworkStandsBesideTheMessagesUntilTheyGo) {
    enterYoungNetwork();
    announce("Dead Drop is open: a courier's network near Tunis.", "mu12");
    wait(4); // the messages come in, and the view settles
    ASSERT_FALSE(NetNodeManager::allNodes.empty());
    const std::vector<float> beside = nodesSeenAt();
    EXPECT_GT(beside.front(), messagesEdge()) << "a node under the messages";
    EXPECT_LT(beside.back(), static_cast<float>(GetParam().x)) << "a node off the screen";

    Ngui_TransparentPopupPanel::RemoveAllMessages();
    wait(3);
    EXPECT_LT(nodesSeenAt().front(), beside.front() - 20) << "the view goes back to its own framing";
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

INSTANTIATE_TEST_SUITE_P(Screens, AdministrationFramingTest,
                         ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{1024, 768}), [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
} // namespace zq::test
