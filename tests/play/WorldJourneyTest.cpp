// The world by taps alone: from the network out to the globe, turning and zooming it, reading a target, hacking
// it and coming back; buying new targets, collecting a bonus and moving the headquarters.
#include <gtest/gtest.h>

#include "administration/NetAdministrationControls.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/util/MyMath.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_OutcomeWindow.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Widget.h"
#include "server/Server.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/start/CountrySelectControls.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_World_AnotherUsersNetIcon.h"
#include "world/Ngui_World_CreditsBonus.h"
#include "world/Ngui_World_FullNetInfo.h"

namespace zq::test {
namespace {

using W = NetWorldControls;

class WorldJourneyTest : public GameTest {
protected:
    void enterWorld() {
        startGame();
        auto sample = server().createSampleAccount();
        Persistence::SavePlayerId(static_cast<int>(sample.id));
        Persistence::SavePlayerPass(sample.password);
        restartGame();
        ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
        ASSERT_TRUE(waitUntil(
            [] { return NetAdministrationControls::instance && NetAdministrationControls::instance->netReady; },
            "the administration load"));
        NguiWindowManager::HideWindow();
        wait(1);
        tap("WorldArea/World");
        ASSERT_NO_FATAL_FAILURE(worldBuilt());
    }
    void worldBuilt() {
        ASSERT_TRUE(waitForScene("WORLD", 60));
        ASSERT_TRUE(waitUntil([] { return W::instance() && W::instance()->sceneReady; }, "the world reply", 60));
        wait(3); // the cover opens and the camera settles
    }
    static Rect labelRect(Ngui_World_AnotherUsersNetIcon& icon) {
        return icon.usersDetails->object().getComponent<Widget>()->screenRect();
    }
    std::vector<Ngui_World_AnotherUsersNetIcon*> icons() {
        std::vector<Ngui_World_AnotherUsersNetIcon*> all;
        for (auto& i : W::instance()->usersNets)
            if (i) all.push_back(i.get());
        for (auto& i : W::instance()->missionNets)
            if (i) all.push_back(i.get());
        return all;
    }
};

TEST_F(WorldJourneyTest, ATargetIsReadHackedAndLeftAndTheWorldComesBack) {
    ASSERT_NO_FATAL_FAILURE(enterWorld());
    ASSERT_GE(W::instance()->usersNets.size(), 4u) << "targets near the player's level";
    EXPECT_FALSE(W::instance()->missionNets.empty()) << "the training mission";

    // The labels of each column never overlap.
    auto all = icons();
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const Rect a = labelRect(*all[i]), b = labelRect(*all[j]);
            EXPECT_TRUE(a.intersect(b).empty()) << all[i]->nick() << " and " << all[j]->nick();
        }

    // Turning and zooming the globe.
    auto* camera = W::instance()->mainCameraObject.get();
    const float yaw = camera->targetRotY, zoom = camera->targetZoom;
    dragAt({640, 400}, {400, 400}, 0.5);
    wait(1);
    EXPECT_NE(camera->targetRotY, yaw);
    wheelAt({640, 360}, 3);
    wait(1);
    EXPECT_NE(camera->targetZoom, zoom);

    // A target's label opens the panel with its loot and the reputation at stake.
    Ngui_World_AnotherUsersNetIcon* target = nullptr;
    for (auto& i : W::instance()->usersNets)
        if (i && i->remainingShieldTime() <= 0 && !target) target = i.get();
    ASSERT_TRUE(target);
    const int targetId = target->playerId;
    wait(2); // the labels glide to their new places
    tapAt(labelRect(*target).center());
    ASSERT_TRUE(waitUntil([this] { return isShown("TargetPanelArea/TargetPanel"); }, "the target panel"));
    ASSERT_TRUE(
        waitUntil([this] { return visibleText("TargetPanelArea/TargetPanel").find("---") == std::string::npos; },
                  "the target's details"));
    const std::string panel = visibleText("TargetPanelArea/TargetPanel");
    EXPECT_NE(panel.find(target->nick()), std::string::npos) << panel;
    EXPECT_NE(panel.find("Win: +"), std::string::npos) << panel;

    tap("TargetPanelArea/TargetPanel/Connect");
    ASSERT_TRUE(waitUntil([] { return NetFightControls::instance && NetFightControls::instance->sceneReady; },
                          "the target's network", 60));
    EXPECT_EQ(AttackInfo::targetPlayerId, targetId);
    wait(2);
    // Leaving while only viewing ends the fight at once.
    tap("Leave/Disconnect");
    ASSERT_NO_FATAL_FAILURE(worldBuilt());

    // The rankings come with the world reply: the window shows them without asking again.
    tap("Menu/Rankings");
    ASSERT_TRUE(waitUntil([] { return NguiWindowManager::GetActiveWindowType() == NguiWindowType::World_Console; },
                          "the rankings"));
    EXPECT_EQ(server().commandCounts()["ranking_get_all"], 0);
}

TEST_F(WorldJourneyTest, NewTargetsABonusAndAMovedHeadquarters) {
    ASSERT_NO_FATAL_FAILURE(enterWorld());
    const int gold = PlayerInfo::currency_gold();
    std::vector<int> before;
    for (auto& i : W::instance()->usersNets)
        before.push_back(i->playerId);
    tap("SearchArea/NewTargets");
    ASSERT_TRUE(waitUntil([] { return !W::instance()->findingNewTargets; }, "the new targets"));
    EXPECT_LT(PlayerInfo::currency_gold(), gold) << "the search costs the level's price";
    EXPECT_EQ(server().commandCounts()["player_get_new_targets"], 1);
    EXPECT_FALSE(W::instance()->usersNets.empty());

    auto bonuses = Engine::findObjectsOfType<Ngui_World_CreditsBonus>();
    Ngui_World_CreditsBonus* bonus = nullptr;
    for (auto* b : bonuses)
        if (b->bonusServerId > 0 && !dynamic_cast<Ngui_World_VideoAdBonus*>(b) && b->tapTarget &&
            b->tapTarget->activeInHierarchy() && !bonus)
            bonus = b;
    ASSERT_TRUE(bonus) << "a bonus of the day";
    W::CenterTo({0, 0});
    const glm::vec3 p = bonus->object().position();
    W::CenterTo({glm::degrees(std::atan2(p.z, p.x)), glm::degrees(std::asin(p.y / glm::length(p)))});
    wait(3);
    const int credits = PlayerInfo::currency_credits(), worth = bonus->numCredits;
    tapAt(bonus->tapTarget->getComponent<Widget>()->screenRect().center());
    EXPECT_EQ(PlayerInfo::currency_credits(), credits + worth);
    ASSERT_TRUE(waitUntil([this] { return server().commandCounts()["bonus_collect"] == 1; }, "the collection"));

    tap("Menu/MoveHeadquarters");
    ASSERT_TRUE(waitForScene("IP_Move", 60));
    wait(3);
    // The globe turns to the headquarters; the player taps Paris, west of it.
    const glm::vec2 hq = PlayerInfo::hqLocation;
    const glm::vec3 paris =
        Camera::main()->worldToScreenPoint(MyMath::PolarTo3DCoords({2.35f, 48.85f}, W::globeRadius()));
    tapAt({paris.x, paris.y});
    wait(0.5);
    tap("Actions/Confirm");
    ASSERT_TRUE(waitUntil([this] { return isShown("YesNoDialog"); }, "the confirmation"));
    tap("YesNoDialog/OK");
    ASSERT_NO_FATAL_FAILURE(worldBuilt());
    EXPECT_NE(PlayerInfo::hqLocation, hq);
    EXPECT_EQ(PlayerInfo::countryId(), 59) << "France";
    EXPECT_EQ(server().commandCounts()["player_hq_move"], 1);
}

} // namespace
} // namespace zq::test
