#pragma once
// The phase bookkeeping every tutorial scene shares: the scene's phase numbers in ascending order, the index of
// the current one, and the pointer objects that each phase shows. A phase below the stored progress is passed
// without waits ("skipped"), so that a returning player runs through what they have seen at once.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/util/Tuples.h"
#include "platform/scene/Ref.h"

namespace zq {

class SceneObject;

// (phase, pointer object, shown). A new entry counts as shown, so the first hiding deactivates it.
using TripletIGB = Triplet<int, Ref<SceneObject>, bool>;

class TutorialPhases {
public:
    explicit TutorialPhases(std::vector<int> phases)
        : tutPhases(std::move(phases)) {}

    std::vector<int> tutPhases;
    int tutPhaseId = -1; // -1: not started
    int prevTutPhaseId = -1;
    std::vector<TripletIGB> tutIndicators;

    // The current phase, -1 before the first.
    int actTutPhase() const;
    bool started() const { return tutPhaseId >= 0; }
    bool atLastPhase() const { return tutPhaseId + 1 >= static_cast<int>(tutPhases.size()); }
    // To the next phase (toValue < 0) or to the named one. The index never runs past the last phase: there the
    // next phase is the last one again. A phase that is not in the list is logged and the index stays.
    void MoveToPhase(int toValue);
    // The current phase is below the stored progress, so it runs without waits.
    bool CurrentPhaseSkipped() const;

    void AddTutIndicator(int phase, SceneObject& indicator);
    void HideAllTutIndicators();
    // Shows every pointer of the current phase; the last of them, or none.
    SceneObject* ShowTutIndicator();
    // The first pointer of a phase, shown or not.
    SceneObject* TutIndicatorOf(int phase) const;

    // Moves as MoveToPhase does, then enters the phase (starts its routine), except when the index stayed on
    // the last phase: the end of the list is entered once.
    void Advance(int toValue, const std::function<void()>& enterPhase);
    // Advances from where the scene is until a phase has started at or past the stored progress, or the last
    // phase is reached.
    void AdvanceToTarget(const std::function<void()>& advance);
    // Ada's message of the tutorial texts under the term, added to the message list.
    static void Message(const std::string& term);
    // A pointer that floats over a scene object as the camera sees it; none hides it.
    static void PointAt(SceneObject& indicator, SceneObject* target);
    // Makes a playlist current (started when it is current already but silent) and cross-fades to one clip.
    static void SwitchPlaylist(const std::string& controller, const std::string& playlist, const std::string& clip);
    // A pointer that keeps to a place on a widget, in the widget's units. It stays in its own layer, above the
    // windows, and is not the widget's child: a window that rebuilds its items does not take the pointer along.
    static void PinTo(SceneObject& indicator, SceneObject& widget, glm::vec2 place);
};

} // namespace zq
