#pragma once
// Which scene is loaded, and the one way to change it. Every scene holds one SceneInfo; its static state carries
// over from scene to scene. Replies to requests made before a scene load are told apart by sceneLoadId.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shell/start/SceneTransitionEffect.h"
#include "shell/start/SceneType.h"

namespace zq {

class SceneControls;

class SceneInfo : public Component {
public:
    SceneType sceneType = SceneType::Unknown;
    Ref<SceneTransitionEffect> sceneTransitionEffect;
    // Covers the scene when it is entered from Login or Splash; may be absent.
    Ref<SceneTransitionEffect> sceneTransitionEffect_FromLogin;
    std::string hideSceneSound;
    std::string revealSceneSound;

    static constexpr double defaultFixedDeltaTime = 0.04;

    // A scene being set up answers for its type from the moment its SceneInfo is added, active or not.
    SceneInfo();

    static inline SceneType previousScene = SceneType::Unknown;
    static inline SceneControls* actSceneConstrols = nullptr;
    static inline bool skipRecordingPreviousSceneOnce = false;
    static inline bool actSceneReady = false;
    static inline int sceneLoadId = 0;
    // A covered change waits while this is false; the fight clears it until its end is confirmed.
    static inline bool canLoadAnotherScene = true;

    static SceneInfo* instance();
    static SceneType GetSceneType();
    static void GoToScene(SceneType sceneType, bool transitionEffect);
    static void ReloadScene();
    static void SceneReady();
    // The next run of the game starts with no scene before it. The load counter goes on, so that a reply meant
    // for a scene of the last run never matches one of the next.
    static void ResetRun();
    static std::string SceneTypeToName(SceneType sceneType) { return SceneTypeMethods::SceneTypeToName(sceneType); }
    static float sceneTransitionEfectDuration();
    static bool alreadyTransitioningToAnotherScene();

    bool goToSceneInProgress() const { return goToSceneInProgress_; }
    Ref<SceneTransitionEffect> activeTransitionEffect() const { return activeTransitionEffect_; }

    // Seconds between two looks at what a covered change waits for.
    static constexpr double pollInterval = 0.1;
    // Margin after the cover has closed before the change goes on.
    static constexpr double coverSettleTime = 0.05;

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    Routine CoveredChange();
    static void LoadNow(SceneType sceneType);

    bool goToSceneInProgress_ = false;
    SceneType pendingTarget_ = SceneType::Unknown;
    Ref<SceneTransitionEffect> activeTransitionEffect_;
};

} // namespace zq
