/*
 * Steps through an ordered list of phases by index and moves the pointer objects that belong to
 * them. Advance changes the index first and then runs the caller's entry function, so that
 * function already sees the new phase; AdvanceToTarget repeats such steps until the stored
 * progress is reached. Pointers are looked up by phase number. A pointer follows either a scene
 * object or a spot on a widget, and switching one way on turns the other off.
 */
#include "world/TutorialPhases.h"

#include "core/text/ML.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/FollowTarget.h"
#include "shell/ui/PopupManager.h"
#include "world/TutorialManager.h"

namespace zq {

namespace {
// Keeps its object on a place of another UI object, every late frame.
class PinnedToWidget : public Component {
public:
    Ref<SceneObject> widget;
    glm::vec2 place{0};

    void follow() {
        // The widget is looked up anew each frame; once it is gone the object keeps its last
        // position.
        if (SceneObject* w = widget.get()) object().setPosition(glm::vec3(w->localToWorld() * glm::vec4(place, 0, 1)));
    }

protected:
    void lateFrame() override { follow(); }
};
} // namespace

int TutorialPhases::actTutPhase() const {
    if (tutPhaseId < 0 || tutPhaseId >= static_cast<int>(tutPhases.size())) return -1;
    return tutPhases[static_cast<size_t>(tutPhaseId)];
}

void TutorialPhases::MoveToPhase(int toValue) {
    prevTutPhaseId = tutPhaseId;
    if (toValue < 0) {
        if (!atLastPhase()) ++tutPhaseId;
        return;
    }
    for (size_t i = 0; i < tutPhases.size(); ++i)
        if (tutPhases[i] == toValue) {
            tutPhaseId = static_cast<int>(i);
            return;
        }
    Log::error("TARGET PHASE NOT FOUND! {}", toValue);
}

bool TutorialPhases::CurrentPhaseSkipped() const {
    // Before the start the phase counts as -1, which is below a target of 0, so this is true then.
    return actTutPhase() < TutorialManager::GetTargetTutorialPhase();
}

void TutorialPhases::AddTutIndicator(int phase, SceneObject& indicator) {
    tutIndicators.emplace_back(phase, Ref<SceneObject>(&indicator), true);
}

void TutorialPhases::HideAllTutIndicators() {
    for (auto& entry : tutIndicators) {
        // Entries already marked hidden are left alone, so an object switched on by other code
        // stays on.
        if (!entry.item3) continue;
        if (SceneObject* o = entry.item2.get()) o->setActive(false);
        entry.item3 = false;
    }
}

SceneObject* TutorialPhases::ShowTutIndicator() {
    SceneObject* last = nullptr;
    const int phase = actTutPhase();
    for (auto& entry : tutIndicators) {
        SceneObject* o = entry.item2.get();
        if (entry.item1 != phase || !o) continue;
        o->setActive(true);
        entry.item3 = true;
        last = o;
    }
    return last;
}

SceneObject* TutorialPhases::TutIndicatorOf(int phase) const {
    for (const auto& entry : tutIndicators)
        if (entry.item1 == phase && entry.item2) return entry.item2.get();
    return nullptr;
}

void TutorialPhases::Advance(int toValue, const std::function<void()>& enterPhase) {
    const int before = tutPhaseId;
    MoveToPhase(toValue);
    // Only a plain step that stayed on the last phase ends here. Naming the current phase, as in
    // Advance(30) while at 30, still enters it again.
    if (toValue < 0 && before >= 0 && tutPhaseId == before) return;
    enterPhase();
}

void TutorialPhases::AdvanceToTarget(const std::function<void()>& advance) {
    // With phases 0, 10, 20, 30 and a target of 20, advance runs three times from the start and
    // stops once 20 has been entered.
    while (!started() || (actTutPhase() < TutorialManager::GetTargetTutorialPhase() && !atLastPhase())) {
        const int before = tutPhaseId;
        advance();
        // An advance that leaves the index alone would otherwise loop forever.
        if (tutPhaseId == before) break;
    }
}

void TutorialPhases::Message(const std::string& term) {
    PopupManager::DisplayTutorialMessage(ML::GetLocalizedTutorialMessage(term));
}

void TutorialPhases::PointAt(SceneObject& indicator, SceneObject* target) {
    auto* follow = indicator.getComponent<FollowTarget>();
    if (!follow) follow = &indicator.addComponent<FollowTarget>();
    if (auto* pin = indicator.getComponent<PinnedToWidget>()) pin->setEnabled(false);
    follow->setTarget(target);
    follow->setEnabled(target != nullptr);
    if (target) follow->follow();
}

void TutorialPhases::SwitchPlaylist(const std::string& controller, const std::string& playlist,
                                    const std::string& clip) {
    PlaylistController* pl = Audio::playlistController(controller);
    if (!pl) return;
    if (pl->playlistName() != playlist)
        pl->changePlaylist(playlist);
    else if (!pl->playing() && !pl->crossFading())
        pl->startPlaylist(playlist);
    if (!clip.empty()) pl->playClip(clip);
}

void TutorialPhases::PinTo(SceneObject& indicator, SceneObject& widget, glm::vec2 place) {
    if (auto* follow = indicator.getComponent<FollowTarget>()) follow->setEnabled(false);
    auto* pin = indicator.getComponent<PinnedToWidget>();
    if (!pin) pin = &indicator.addComponent<PinnedToWidget>();
    pin->setEnabled(true);
    pin->widget = Ref<SceneObject>(&widget);
    pin->place = place;
    // Placed at once, so the pointer does not wait at its old spot for the next late frame.
    pin->follow();
}

} // namespace zq
