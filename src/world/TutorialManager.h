#pragma once
// How far the logged-in player has come through the tutorials, as one number: tutorial scene id (1 to 7 for
// Tutorial_A to Tutorial_G) x 1000 + the phase within that scene; 8000 is the final step in the world scene and
// 10000 means all done (also the value before any login). The server keeps it; every login reply sets it.
#include "shell/start/SceneType.h"

namespace zq {

class TutorialManager {
public:
    // All done: the value before any login, and the one every run of the game starts with.
    static constexpr int phaseBeforeAnyLogin = 10000;
    static inline int TutPhaseToJumpTo = phaseBeforeAnyLogin;

    static constexpr int FinalInWorldTutorialPhaseId = 8000;
    // The id of every scene that is not a tutorial.
    static constexpr int nonTutorialSceneId = 10;

    static void SetTutPhaseToJumpTo(int targetTutPhase) { TutPhaseToJumpTo = targetTutPhase; }
    // The first game scene after login.
    static SceneType GetStartingScene();
    // 1 to 7 for the tutorial scenes, else 10; Unknown stands for the current scene.
    static int GetTutorialSceneId(SceneType sceneType);
    // The phase at which the current scene resumes: the stored phase when the number names this scene, else 0.
    static int GetTargetTutorialPhase();
    // The form in which progress is stored and sent; Unknown stands for the current scene.
    static int GetGlobalTutorialPhaseIdentifier(int inTutorialScenePhase, SceneType sceneType);
};

} // namespace zq
