#include "world/TutorialEControls.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Widget.h"
#include "shell/input/TouchTracker.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/Ngui_World_AnotherUsersNetIcon.h"
#include "world/Ngui_World_FullNetInfo.h"

namespace zq {

namespace {
// Where a globe label holds its mark (a mission's, or a network's level ring): this far in from its left end.
constexpr float markInset = 34;
} // namespace

TutorialEControls::TutorialEControls()
    : TutorialPhases({0, 10, 20}) {}

void TutorialEControls::TutorialAdvance(int toValue) {
    Advance(toValue, [this] { startRoutine(TutorialAction(actTutPhase())); });
}

void TutorialEControls::frame() {
    if (TouchTracker::clickJustOccured) SkipTutWaitForSeconds();
    NetWorldControls::frame();
    if (!started() && sceneReady) TutorialAdvance(0);
    if (actTutPhase() == 20 && fullNetInfo && !fullNetInfo->object().activeInHierarchy()) TutorialAdvance(10);
}

void TutorialEControls::ShowMissionNetDetailsImpl(const std::shared_ptr<Mission>& mission) {
    NetWorldControls::ShowMissionNetDetailsImpl(mission);
    // The first mission is not to be declined here.
    if (fullNetInfo)
        if (auto* decline = fullNetInfo->declineMissionButton.get()) decline->object().setActive(false);
    TutorialAdvance(20);
}

Routine TutorialEControls::TutorialAction(int phase) {
    const bool skipping = CurrentPhaseSkipped();
    HideAllTutIndicators();
    switch (phase) {
    case 0:
        if (!skipping) co_await TutorialWaitForSeconds(2);
        Message("TutE_K1");
        if (actTutPhase() == 0) TutorialAdvance();
        break;
    case 10:
        if (!skipping) co_await TutorialWaitForSeconds(1);
        if (actTutPhase() != 10) break;
        // On the mission's label on the globe, which opens its details.
        if (SceneObject* pointer = ShowTutIndicator()) {
            SceneObject* label = nullptr;
            for (auto& icon : missionNets)
                if (!label && icon && icon->usersDetails) label = &icon->usersDetails->object();
            if (!label)
                if (auto* details = Engine::findObjectOfType<Ngui_World_AnotherUsersDetails>())
                    label = &details->object();
            // On the mission's mark at the label's left end, clear of its name.
            const Widget* area = label ? label->getComponent<Widget>() : nullptr;
            if (label) PinTo(*pointer, *label, {area ? -area->size().x / 2 + markInset : 0, 0});
        }
        break;
    default:
        break;
    }
}

} // namespace zq
