#pragma once
// The store's journeys with the sample player on the built-in server: how they enter the administration scene and
// the world, wait for them and tap a bonus on the globe.
#include <cmath>
#include <gtest/gtest.h>

#include "administration/NetAdministrationControls.h"
#include "core/state/Persistence.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widget.h"
#include "server/Server.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_World_CreditsBonus.h"

namespace zq::test {

// The first bonus of that kind on the globe, or null.
template <class Bonus> Bonus* globeBonus() {
    for (Bonus* b : Engine::findObjectsOfType<Bonus>())
        if (!b->object().destroyPending() && b->tapTarget) return b;
    return nullptr;
}

// Turns the globe to the bonus and taps it, as the player would; where a pin of the globe stands in front of it, the
// player turns the globe a little further.
inline void tapGlobeBonus(GameTest& t, Ngui_World_CreditsBonus& bonus) {
    const glm::vec3 p = bonus.object().position();
    const glm::vec2 at(glm::degrees(std::atan2(p.z, p.x)), glm::degrees(std::asin(p.y / glm::length(p))));
    const glm::vec2 nudges[] = {{0, 0}, {12, 0}, {-12, 0}, {0, 10}, {0, -10}};
    const Ref<Ngui_World_CreditsBonus> ref(&bonus);
    for (glm::vec2 nudge : nudges) {
        NetWorldControls::CenterTo(at + nudge);
        t.wait(3);
        if (!ref || !ref->tapTarget) break;
        const Widget* w = ref->tapTarget->getComponent<Widget>();
        if (w && Ui::isReachable(*w)) return t.tapAt(w->screenRect().center());
    }
    ADD_FAILURE() << "the bonus could not be tapped";
}

class StoreJourney : public GameTest {
protected:
    // The sample player, past every tutorial, signs in on the next start.
    void enterAsSample(GameOptions options = {}) {
        startGame(options);
        auto sample = server().createSampleAccount();
        Persistence::SavePlayerId(static_cast<int>(sample.id));
        Persistence::SavePlayerPass(sample.password);
        restartGame();
        awaitAdministration();
    }
    void awaitAdministration() {
        ASSERT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
        ASSERT_TRUE(waitUntil(
            [] { return NetAdministrationControls::instance && NetAdministrationControls::instance->netReady; },
            "the load"));
        // The rank change of the first load.
        NguiWindowManager::HideWindow();
        wait(1);
    }
    // From the network out to the globe by its button.
    void enterWorld() {
        tap("WorldArea/World");
        ASSERT_TRUE(waitForScene("WORLD", 60));
        ASSERT_TRUE(waitUntil([] { return NetWorldControls::instance() && NetWorldControls::instance()->sceneReady; },
                              "the world reply", 60));
        wait(3); // the cover opens and the camera settles
    }
    int requests(const std::string& command) { return server().commandCounts()[command]; }
};

} // namespace zq::test
