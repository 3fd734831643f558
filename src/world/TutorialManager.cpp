/*
 * Takes the stored progress number apart with 1000 as the base: the quotient names the scene, the
 * remainder the phase in it. GetGlobalTutorialPhaseIdentifier puts the two together again.
 * TutPhaseToJumpTo is shared state that the functions here read and do not change.
 */
#include "world/TutorialManager.h"

#include "shell/start/SceneInfo.h"

namespace zq {

namespace {
constexpr int phasesPerScene = 1000;
// Scene type minus this gives the tutorial scene id.
constexpr int tutorialSceneIdOffset = static_cast<int>(SceneType::Tutorial_A) - 1;
} // namespace

// A value of 3005 gives 3 and so Tutorial_C; 0 to 1999 start Tutorial_A, and 10000 falls to the
// default, Administration.
SceneType TutorialManager::GetStartingScene() {
    switch (TutPhaseToJumpTo / phasesPerScene) {
    case 0:
    case 1:
        return SceneType::Tutorial_A;
    case 2:
        return SceneType::Tutorial_B;
    case 3:
        return SceneType::Tutorial_C;
    case 4:
        return SceneType::Tutorial_D;
    case 5:
        return SceneType::Tutorial_E;
    case 6:
        return SceneType::Tutorial_F;
    case 7:
        return SceneType::Tutorial_G;
    case 8:
        return SceneType::World;
    default:
        return SceneType::Administration;
    }
}

int TutorialManager::GetTutorialSceneId(SceneType sceneType) {
    if (sceneType == SceneType::Unknown) sceneType = SceneInfo::GetSceneType();
    if (SceneTypeMethods::IsTutorial(sceneType)) return static_cast<int>(sceneType) - tutorialSceneIdOffset;
    return nonTutorialSceneId;
}

// With 3005 stored, Tutorial_C resumes at 5 and Tutorial_D at 0.
int TutorialManager::GetTargetTutorialPhase() {
    if (GetTutorialSceneId(SceneType::Unknown) == TutPhaseToJumpTo / phasesPerScene)
        return TutPhaseToJumpTo % phasesPerScene;
    return 0;
}

int TutorialManager::GetGlobalTutorialPhaseIdentifier(int inTutorialScenePhase, SceneType sceneType) {
    return inTutorialScenePhase + phasesPerScene * GetTutorialSceneId(sceneType);
}

} // namespace zq
