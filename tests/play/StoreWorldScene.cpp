/*
 * Builds a small world scene in code and loads it for a test, so the video-ad and promo windows
 * can be opened by clicking buttons. The builder runs as the registered scene's callback; it sets
 * up the camera, theme and shell first, because both windows are built on the shell's window root.
 * The click handlers then connect a bonus to its window and show it. Buttons and HUD sit under
 * separate roots, so hiding one leaves the other alone.
 */
#include "StoreWorldScene.h"

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiRoot.h"
#include "scenes/services/StoreWindows.h"
#include "scenes/shell/ShellUi.h"
#include "scenes/theme/Parts.h"
#include "services/AdManager.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "support/GameTest.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_World_CreditsBonus.h"
#include "world/Ngui_World_IngamePromoWindow.h"
#include "world/Ngui_World_VideoAdWindow.h"

namespace zq::test {

namespace {
constexpr const char* kWorldScene = "StoreWorldWindows";

// The world scene's part in it: a bonus of each kind on a button, and the two windows.
void buildWorldWindowsScene() {
    SceneObject& scene = Engine::createObject(kWorldScene);
    // Kept inactive until sceneType is set, so that nothing run on activation finds a SceneInfo
    // without its type.
    scene.setActive(false);
    auto& info = scene.addComponent<SceneInfo>();
    info.sceneType = SceneType::World;
    scene.setActive(true);
    Engine::createObject("Main Camera").addComponent<Camera>();
    Theme::install();
    auto& hud = Engine::createObject("HUD").addComponent<UiRoot>();
    // The globe's bonuses stay in view below the windows.
    auto& globe = Engine::createObject("Globe").addComponent<UiRoot>();
    ShellUi::Handles shell = ShellUi::build();
    auto& world = Engine::createObject("Controls").addComponent<NetWorldControls>();
    auto& ad = buildVideoAdWindow(*shell.windows);
    auto& promo = buildIngamePromoWindow(*shell.windows);
    world.videoAdWindow = &ad;
    world.ingamePromoWindow = &promo;

    Theme::ButtonPart adBonus = Theme::button(globe.object(), "AdBonus", "AD", Theme::ButtonKind::Normal);
    // The three buttons share the row y = -315, 220 units apart: AdBonus at -420, PromoBonus at
    // -200, BareAdWindow at 20.
    adBonus.object->setLocalPosition({-420, -315, 0});
    auto& bonus = adBonus.object->addComponent<Ngui_World_CreditsBonus>();
    bonus.bonusServerId = 77;
    bonus.bonusServerCategoryId = AdManager::BONUS_CATEGORY_ID;
    bonus.numCredits = kAdBonusCredits;
    Ref<Ngui_World_CreditsBonus> bonusRef(&bonus);
    Ref<Ngui_World_VideoAdWindow> adRef(&ad);
    adBonus.button->clicked().connectForever([bonusRef, adRef] {
        // The bonus is set before the window is shown, so the window opens already connected to
        // it.
        if (adRef) adRef->adConnectedBonus = bonusRef;
        NguiWindowManager::ShowWindow(NguiWindowType::World_VideoAdWindow, false);
    });

    // The window opened without a bonus, as after the bonus has gone.
    Theme::ButtonPart bare = Theme::button(globe.object(), "BareAdWindow", "NONE", Theme::ButtonKind::Normal);
    bare.object->setLocalPosition({20, -315, 0});
    bare.button->clicked().connectForever([adRef] {
        // Both ad buttons share one window, so a bonus left by an earlier AdBonus click must be
        // cleared here.
        if (adRef) adRef->adConnectedBonus = nullptr;
        NguiWindowManager::ShowWindow(NguiWindowType::World_VideoAdWindow, false);
    });

    Theme::ButtonPart promoBonus = Theme::button(globe.object(), "PromoBonus", "PROMO", Theme::ButtonKind::Normal);
    promoBonus.object->setLocalPosition({-200, -315, 0});
    Ref<SceneObject> promoRef(promoBonus.object);
    Ref<Ngui_World_IngamePromoWindow> windowRef(&promo);
    promoBonus.button->clicked().connectForever([promoRef, windowRef] {
        if (windowRef) windowRef->SetAndShow(promoRef.get());
    });
    shell.manager->elementsToHide = {Ref<SceneObject>(&hud.object())};
}

} // namespace

bool enterStoreWorld(GameTest& t) {
    // A negative index means the name is not registered yet; later calls in the same process skip
    // this and only load the scene again.
    if (Engine::sceneIndex(kWorldScene) < 0) Engine::registerScene(kWorldScene, buildWorldWindowsScene);
    Engine::loadScene(kWorldScene);
    if (!t.waitForScene(kWorldScene)) return false;
    t.wait(1);
    return true;
}

} // namespace zq::test
