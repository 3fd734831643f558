/*
 * Binds scene names to the functions that build them. Where a scene needs more than its builder, a
 * lambda runs the builder first and then the NodeLooks step for the same scene type. The makers'
 * scenes are added last by their own function.
 */
#include "scenes/SceneList.h"

#include "fight/NetFightControls.h"
#include "platform/scene/Engine.h"
#include "scenes/administration/AdministrationScene.h"
#include "scenes/devtools/MakersScenes.h"
#include "scenes/fight/FightScene.h"
#include "scenes/models/NodeLooks.h"
#include "scenes/services/SkinPreviewScene.h"
#include "scenes/shell/FrameBesideMessages.h"
#include "scenes/shell/LoginScene.h"
#include "scenes/start/StartScenes.h"
#include "scenes/tutorials/TutorialScenes.h"
#include "scenes/world/WorldScene.h"
#include "shell/start/LoginMethodSelect.h"
#include "shell/start/SceneInfo.h"

namespace zq {

void registerScenes() {
    Engine::registerScene(kStartScene, buildSplashScene);
    Engine::registerScene(SceneInfo::SceneTypeToName(SceneType::Administration), [] {
        buildAdministrationScene();
        NodeLooks::Surroundings(SceneType::Administration);
    });
    // Relies on the tutorial values being consecutive in SceneType, both ends included; a value
    // inserted between them would be registered as a tutorial too.
    for (int t = static_cast<int>(SceneType::Tutorial_A); t <= static_cast<int>(SceneType::Tutorial_G); ++t) {
        auto type = static_cast<SceneType>(t);
        // Captures `type` by value, since the local ends with each pass of the loop while the
        // stored function is used later.
        Engine::registerScene(SceneInfo::SceneTypeToName(type), [type] { buildTutorialScene(type); });
    }
    Engine::registerScene(SceneInfo::SceneTypeToName(SceneType::VersionCheck), buildVersionCheckScene);
    Engine::registerScene(SceneInfo::SceneTypeToName(SceneType::Login), buildExplicitLoginScene);
    Engine::registerScene(LoginMethodSelect::newAccountScene, buildImplicitLoginScene);
    Engine::registerScene(SceneInfo::SceneTypeToName(SceneType::World), [] {
        buildWorldScene();
        NodeLooks::Surroundings(SceneType::World);
    });
    Engine::registerScene(SceneInfo::SceneTypeToName(SceneType::CountrySelect), [] {
        buildCountrySelectScene();
        NodeLooks::Surroundings(SceneType::CountrySelect);
    });
    Engine::registerScene(SceneInfo::SceneTypeToName(SceneType::SkinPreview), [] {
        buildSkinPreviewScene();
        NodeLooks::Surroundings(SceneType::SkinPreview);
    });
    Engine::registerScene(SceneInfo::SceneTypeToName(SceneType::Fight), [] {
        // The handles are needed here for the windows that PlaceInFight works with.
        FightSceneHandles h = buildFightScene(SceneType::Fight);
        // A mission's people speak at the left; the network stands beside them.
        FrameBesideMessages::PlaceInFight(
            h.windows, [] { return NetFightControls::instance && !NetFightControls::instance->missionChat.empty(); });
        NodeLooks::Stage(SceneType::Fight);
    });
    registerMakersScenes();
}

} // namespace zq
