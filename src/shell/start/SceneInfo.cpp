/*
 * Tracks the current scene and carries out the change to another. On creation a SceneInfo makes
 * itself current, resets shared state, raises the load counter and closes one of its covers, which
 * SceneReady later opens. GoToScene either loads at once or starts a routine that closes the
 * cover, waits for what holds the change up and then loads. On destruction the scene's type is
 * normally recorded, and the next SceneInfo picks its cover by it.
 */
#include "shell/start/SceneInfo.h"

#include <optional>

#include "network/model/NetSaver.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/ui/NguiWindowManager.h"
#include "world/GoalManager.h"

namespace zq {

namespace {
Ref<SceneInfo> current;
// Keeps a search that found nothing from being repeated at every query; a new SceneInfo clears it.
bool searchedWithoutResult = false;
// The type of the scene being torn down, so that the components ending with it still learn where they are.
std::optional<SceneType> endingSceneType;
// The load listener is never removed, so it is connected once, not once for each scene.
bool watchingLoads = false;
} // namespace

SceneInfo::SceneInfo() {
    searchedWithoutResult = false;
}

SceneInfo* SceneInfo::instance() {
    if (SceneInfo* s = current.get()) return s;
    if (!searchedWithoutResult) {
        current = Ref<SceneInfo>(Engine::findObjectOfType<SceneInfo>(true));
        searchedWithoutResult = !current;
    }
    return current.get();
}

SceneType SceneInfo::GetSceneType() {
    if (SceneInfo* s = instance()) return s->sceneType;
    return endingSceneType.value_or(SceneType::Unknown);
}

void SceneInfo::onCreate() {
    if (!watchingLoads) {
        watchingLoads = true;
        // When the new scene has no SceneInfo, this makes its type Unknown instead of leaving that
        // of the scene before.
        Engine::sceneLoaded().connectForever([](const std::string&) { endingSceneType.reset(); });
    }
    endingSceneType.reset();
    current = Ref<SceneInfo>(this);
    searchedWithoutResult = false;
    canLoadAnotherScene = true;
    ++sceneLoadId;
    Engine::setTimeScale(1);
    Engine::setFixedDeltaTime(defaultFixedDeltaTime);
    actSceneReady = false;

    if (SceneTransitionEffect* standard = sceneTransitionEffect.get()) {
        SceneTransitionEffect* fromLogin = sceneTransitionEffect_FromLogin.get();
        // One cover starts closed and the other open, so that a single reveal uncovers the scene.
        // Coming from Splash with a login cover present, the login cover is the closed one; coming
        // from World, it is the standard one.
        if ((previousScene == SceneType::Login || previousScene == SceneType::Splash) && fromLogin) {
            fromLogin->HideSceneInstant();
            standard->RevealSceneInstant();
            activeTransitionEffect_ = sceneTransitionEffect_FromLogin;
        } else {
            if (fromLogin) fromLogin->RevealSceneInstant();
            standard->HideSceneInstant();
            activeTransitionEffect_ = sceneTransitionEffect;
        }
    }
    // A scene of Unknown type opens its cover at once; the others stay covered until SceneReady is
    // called.
    if (sceneType == SceneType::Unknown) SceneReady();
}

void SceneInfo::onDestroy() {
    if (!skipRecordingPreviousSceneOnce) previousScene = sceneType;
    skipRecordingPreviousSceneOnce = false;
    // If a newer SceneInfo is already current, it must not be cleared by the old one's end.
    if (current.get() == this) {
        current = nullptr;
        endingSceneType = sceneType;
    }
}

void SceneInfo::SceneReady() {
    actSceneReady = true;
    SceneInfo* s = instance();
    if (!s) return;
    if (SceneTransitionEffect* cover = s->activeTransitionEffect_.get()) {
        cover->RevealScene();
        if (Audio::isOpen()) Audio::play(s->revealSceneSound);
    }
    // The login cover serves for the entrance only; from here on the standard one is active.
    s->activeTransitionEffect_ = s->sceneTransitionEffect;
}

void SceneInfo::LoadNow(SceneType sceneType) {
    // Every road out of a scene comes here: an edit still waiting for its upload would end with the scene.
    NetSaver::SceneEnding();
    Engine::loadScene(SceneTypeToName(sceneType));
}

void SceneInfo::GoToScene(SceneType sceneType, bool transitionEffect) {
    SceneInfo* s = instance();
    if (s) s->activeTransitionEffect_ = s->sceneTransitionEffect;
    // Without an instance, a standard cover or the wish for an effect, the load happens at once
    // and does not wait for canLoadAnotherScene.
    if (s && s->sceneTransitionEffect && transitionEffect) {
        if (s->goToSceneInProgress_) {
            // The start scene is where every failure recovers: it replaces a pending change instead of being lost.
            if (sceneType == SceneType::Splash) s->pendingTarget_ = sceneType;
            return;
        }
        s->pendingTarget_ = sceneType;
        s->startRoutine(s->CoveredChange());
        return;
    }
    LoadNow(sceneType);
}

void SceneInfo::ReloadScene() {
    if (SceneInfo* s = instance()) GoToScene(s->sceneType, true);
}

Routine SceneInfo::CoveredChange() {
    activeTransitionEffect_ = sceneTransitionEffect;
    goToSceneInProgress_ = true;
    SceneTransitionEffect* cover = activeTransitionEffect_.get();
    double duration = cover ? cover->transitionDuration : 0;
    if (cover) cover->HideScene();
    if (Audio::isOpen()) Audio::play(hideSceneSound);
    // A cover of 1 second gives a wait of 1.05 seconds.
    co_await Wait::seconds(duration + coverSettleTime);
    GoalManager::ShowFinishedGoals();
    while (NguiWindowManager::GetActiveWindowType() == NguiWindowType::FinishedGoalsWindow)
        co_await Wait::seconds(pollInterval);
    // A fight holds the flag until its end is confirmed; the start scene never waits for it, since a fatal
    // error on that very report is what sends the game there.
    while (!canLoadAnotherScene && pendingTarget_ != SceneType::Splash)
        co_await Wait::seconds(pollInterval);
    goToSceneInProgress_ = false;
    // The target is read only now, so a Splash request that came in during the waits is the one
    // that loads.
    LoadNow(pendingTarget_);
}

float SceneInfo::sceneTransitionEfectDuration() {
    SceneInfo* s = instance();
    if (!s || !s->sceneTransitionEffect) return 0;
    return s->sceneTransitionEffect->transitionDuration;
}

bool SceneInfo::alreadyTransitioningToAnotherScene() {
    SceneInfo* s = instance();
    return s && s->goToSceneInProgress_;
}

void SceneInfo::ResetRun() {
    previousScene = SceneType::Unknown;
    actSceneConstrols = nullptr;
    skipRecordingPreviousSceneOnce = false;
    actSceneReady = false;
    canLoadAnotherScene = true;
}

} // namespace zq
