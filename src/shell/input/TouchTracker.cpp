/*
 * Turns fingers and mouse buttons into tracked touches and, from how they start, move and end,
 * into clicks, double clicks, holds, flings and pinches. Once per engine frame the tracker clears
 * the old flags, reports what is pressed into a shared static list, then ages that list; a touch
 * that runs out is removed and judged. The pinch recognizer reads the same list, updated before
 * the new reports and told of each unfiltered end. Results are static flags, lowered again by the
 * next update.
 */
#include "shell/input/TouchTracker.h"

#include <algorithm>

#include "platform/device/Display.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Ui.h"

namespace zq {

namespace {

float now() {
    return static_cast<float>(Engine::time());
}

float distSq(glm::vec2 a, glm::vec2 b) {
    glm::vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

} // namespace

TrackedTouch::TrackedTouch(glm::vec2 firstPosition)
    : prevPosition(firstPosition)
    , position(firstPosition)
    , startPosition(firstPosition)
    , startTime(now()) {}

void TrackedTouch::UseAs(TrackedTouchUse newUse, Trackable* claimer) {
    usingObject = Ref<Trackable>(claimer);
    use = newUse;
}

// Runs in the same frame as the touch's creation, so fresh keeps Began alive through that frame
// and Moved starts with the next. A touch whose dirty is 2 survives this call with 1 and ends in
// the following one unless dirty is raised in between.
bool TrackedTouch::Age() {
    if (fresh)
        fresh = false;
    else if (phase == TrackedTouchPhase::Began)
        phase = TrackedTouchPhase::Moved;
    if (--dirty <= 0) {
        phase = TrackedTouchPhase::Ended;
        return true;
    }
    return false;
}

void TrackedTouch::SetTouchPosition(glm::vec2 p) {
    prevPosition = position;
    position = p;
}

std::vector<TrackedTouchPtr>& TouchTracker::GetTrackedTouches() {
    if (!instance_) {
        SceneObject& o = Engine::createObject("Zzz_TouchTrackerSingleton");
        instance_ = Ref<TouchTracker>(&o.addComponent<TouchTracker>());
    }
    return trackedTouches;
}

// Dropping instance_ makes the next GetTrackedTouches create a new tracker, and frame -1 keeps its
// first update from being taken for a repeat.
void TouchTracker::ResetState() {
    trackedTouches.clear();
    prevTrackedTouchesCount = trackedTouchesCount = 0;
    lastStartedTrackedTouch = lastEndedTrackedTouch = lastClickTrackedTouch = nullptr;
    lastDoubleclickTrackedTouch = lastHoldTrackedTouch = lastFlingTrackedTouch = nullptr;
    newTouchJustOccured = clickJustOccured = newTouchFilteredOrNotJustOccured = false;
    doubleclickJustOccured = holdJustOccured = flingJustOccured = potencionalFling = false;
    lastClickPosition = lastDoubleclickPosition = lastFlingDirection = glm::vec2(0);
    lastTimeClickOccured = 0;
    instance_ = nullptr;
    lastUpdatedFrame_ = -1;
    MultiTouchGestureRecognizer::Reset();
}

void TouchTracker::onCreate() {
    glm::vec2 screen = Display::screenSize();
    float w = screen.x, h = screen.y;
    // Squared, so later tests need no root: on an 800 by 600 screen the sum is 1,000,000, the
    // square of the 1000 pixel diagonal, and is scaled by the squared share.
    maxTouchMoveRadiusToEvaluateAsClick_sq = (w * w + h * h) * (kClickRadiusOfDiagonal * kClickRadiusOfDiagonal);
    float shortSide = std::min(w, h);
    if (Display::dpi() > 0) {
        // The physical distance is capped by a share of the short side, so a dense but small
        // screen does not demand too long a swipe.
        float fling = std::min(kFlingInches * Display::dpi(), kFlingMaxOfShortSide * shortSide);
        minTouchMoveRadiusToEvaluateAsFling_sq = fling * fling;
    } else {
        minTouchMoveRadiusToEvaluateAsFling_sq =
            shortSide * shortSide * (kFlingOfShortSideWithoutDpi * kFlingOfShortSideWithoutDpi);
    }
}

void TouchTracker::frame() {
    // A second tracker in the scene must not age the touches twice or clear the flags the first one raised.
    if (Engine::frameCount() == lastUpdatedFrame_) return;
    lastUpdatedFrame_ = Engine::frameCount();
    // Comes before the reports, so it measures the positions of the previous frame, and it lowers
    // the pinch flags before this frame's endings can raise them.
    MultiTouchGestureRecognizer::Update();
    newTouchJustOccured = newTouchFilteredOrNotJustOccured = clickJustOccured = false;
    doubleclickJustOccured = flingJustOccured = holdJustOccured = false;

    bool anyTouch = false;
    for (const Touch& t : Input::touches()) {
        // The mouse is read through its buttons below, and only while no real finger is down, so a
        // press is not tracked twice.
        if (t.fromMouse) continue;
        anyTouch = true;
        Report(t.position, t.id);
    }
    if (!anyTouch) {
        static constexpr std::pair<MouseButton, int> kButtons[] = {{MouseButton::Left, TrackedTouch::FINGERID_LMB},
                                                                   {MouseButton::Right, TrackedTouch::FINGERID_RMB},
                                                                   {MouseButton::Middle, TrackedTouch::FINGERID_MMB}};
        for (auto [button, id] : kButtons)
            if (Input::mouseButton(button)) Report(Input::mousePosition(), id);
    }

    // Backwards, so that erasing an entry does not shift those still to be visited. The copied
    // pointer keeps the touch alive after the erase, which must precede TouchEnd: the fling and
    // pinch tests there count the touches that remain.
    for (size_t i = trackedTouches.size(); i-- > 0;) {
        TrackedTouchPtr t = trackedTouches[i];
        if (t->Age()) {
            trackedTouches.erase(trackedTouches.begin() + static_cast<std::ptrdiff_t>(i));
            TouchEnd(t);
        }
    }
    prevTrackedTouchesCount = trackedTouchesCount;
    trackedTouchesCount = static_cast<int>(trackedTouches.size());
}

void TouchTracker::Report(glm::vec2 p, int fingerId) {
    auto it = std::find_if(trackedTouches.begin(), trackedTouches.end(),
                           [&](const TrackedTouchPtr& t) { return t->fingerId == fingerId; });
    if (it != trackedTouches.end()) {
        TrackedTouch& t = **it;
        t.SetTouchPosition(p);
        t.Active();
        // A hold is raised once, while the finger is still down, and only for a touch nobody has
        // claimed. Straying beyond the click radius beforehand rules it out for the rest of the
        // touch.
        if (t.potentialHold && t.use == TrackedTouchUse::Unused) {
            if (now() >= t.startTime + minTouchTimeToEvaluateAsHold) {
                t.potentialHold = false;
                holdJustOccured = true;
                lastHoldTrackedTouch = *it;
            }
            if (distSq(t.startPosition, p) > maxTouchMoveRadiusToEvaluateAsClick_sq) t.potentialHold = false;
        }
        return;
    }
    auto t = std::make_shared<TrackedTouch>(p);
    t->fingerId = fingerId;
    trackedTouches.push_back(t);
    // The UI's hit test stands for the rays of the UI cameras.
    if (Widget* hit = Ui::hitTest(p))
        t->UseAs(TrackedTouchUse::Gui, hit);
    else if (Ui::pressEndsClosedSequence(p))
        t->UseAs(TrackedTouchUse::Gui, nullptr); // the second press of a double click that closed a panel
    // Called after the UI has had its chance to claim the touch, so the filter sees the claim. The
    // hit test is made only at the first report; sliding onto a widget later does not claim the
    // touch here.
    TouchStart(t);
}

void TouchTracker::TouchStart(const TrackedTouchPtr& t) {
    newTouchFilteredOrNotJustOccured = true;
    if (filtered(*t)) return;
    lastStartedTrackedTouch = t;
    newTouchJustOccured = true;
}

void TouchTracker::TouchEnd(const TrackedTouchPtr& t) {
    // A filtered touch ends without a trace: no click, no fling, and the pinch recognizer is not
    // told.
    if (filtered(*t)) return;
    lastEndedTrackedTouch = t;
    potencionalFling = false;
    t->endPosition = t->position;
    t->endTime = now();
    bool pinch = MultiTouchGestureRecognizer::TouchEnded(*t);
    float duration = now() - t->startTime;
    float travelSq = distSq(t->startPosition, t->position);
    if (duration <= maxTouchTimeToEvaluateAsClick && travelSq <= maxTouchMoveRadiusToEvaluateAsClick_sq) {
        // The gap runs from the end of the previous click to the start of this press. A double
        // click also raises the plain click, and a third quick tap counts as another double click.
        if (t->startTime - lastTimeClickOccured <= maxTimeBetweenClicksToEvaluateAsMulticlick) {
            doubleclickJustOccured = true;
            lastDoubleclickPosition = t->position;
            lastDoubleclickTrackedTouch = t;
        }
        clickJustOccured = true;
        lastTimeClickOccured = now();
        lastClickPosition = t->position;
        lastClickTrackedTouch = t;
    }
    // A touch that completes a pinch must not become a fling as well.
    if (pinch) return;
    if (duration <= maxTouchTimeToEvaluateAsFling && travelSq >= minTouchMoveRadiusToEvaluateAsFling_sq) {
        // With other fingers still down this may be the first release of a pinch, so the fling
        // waits; an unfiltered touch ending meanwhile clears potencionalFling and so calls it off.
        if (!trackedTouches.empty())
            startRoutine(DeferredFling(t));
        else
            RaiseFling(t);
    }
}

void TouchTracker::RaiseFling(const TrackedTouchPtr& t) {
    flingJustOccured = true;
    lastFlingDirection = glm::normalize(t->position - t->startPosition);
    lastFlingTrackedTouch = t;
}

// Takes the pointer by value: the touch has already left the list, and the routine needs it after
// the wait.
Routine TouchTracker::DeferredFling(TrackedTouchPtr t) {
    potencionalFling = true;
    co_await Wait::seconds(delayToEfaluateAsFling);
    if (potencionalFling) RaiseFling(t);
}

void MultiTouchGestureRecognizer::Reset() {
    pinchOutJustOccured = pinchInJustOccured = pinchingInProgress = false;
    prevPinchDist = pinchDist = 0;
    // The states are 0 for idle, 2 while the fingers are down and 1 once the first has lifted.
    pinching = 0;
    numTouchesWhenPinchStarted = 0;
    pinchStartDistSq = pinchNowDistSq = pinchStartTime = firstFingerReleaseTime = 0;
}

void MultiTouchGestureRecognizer::Update() {
    pinchOutJustOccured = pinchInJustOccured = pinchingInProgress = false;
    auto& list = TouchTracker::trackedTouches;
    int count = static_cast<int>(list.size());
    if (count < 2) return;
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): the analyzer misreads the lambda's reference to a static
    auto fingers = [&](int n) { return distSq(list[n - 1]->position, list[n - 2]->position); };
    // The pair is the last two touches in the list: with three down, entries 2 and 1. The count is
    // kept, so a finger added later does not change the pair. Equal previous and current distances
    // make the first change zero.
    if (pinching == 0) {
        numTouchesWhenPinchStarted = count;
        pinchStartDistSq = pinchNowDistSq = fingers(count);
        pinchStartTime = now();
        pinching = 2;
        prevPinchDist = pinchDist = std::sqrt(pinchStartDistSq);
    } else if (pinching == 2) {
        int n = numTouchesWhenPinchStarted;
        if (n < 2 || count < n) {
            TouchEnded(*list.back());
            return;
        }
        pinchingInProgress = true;
        pinchNowDistSq = fingers(n);
        prevPinchDist = pinchDist;
        pinchDist = std::sqrt(pinchNowDistSq);
    }
}

bool MultiTouchGestureRecognizer::TouchEnded(const TrackedTouch&) {
    int count = static_cast<int>(TouchTracker::trackedTouches.size());
    int n = numTouchesWhenPinchStarted;
    // The ended touch is already out of the list. For a pinch begun with two fingers, one left (1
    // <= 2 - 1) starts the release clock, and none left (0 <= 2 - 2) within the allowed time lets
    // the gesture be judged.
    if (pinching == 2 && count <= n - 1) {
        pinching = 1;
        firstFingerReleaseTime = now();
    }
    bool result = false;
    if (pinching == 1 && count <= n - 2 && now() - firstFingerReleaseTime <= maxTimeBetweenReleasesForPinchGesture) {
        if (now() - pinchStartTime <= pinchGestureMaxTime) {
            // Squared distances are compared with squared ratios; a change between the two limits
            // is no pinch, though the state still returns to idle.
            if (pinchNowDistSq > pinchStartDistSq * kPinchOutRatioSq) {
                pinchOutJustOccured = true;
                result = true;
            } else if (pinchNowDistSq < pinchStartDistSq * kPinchInRatioSq) {
                pinchInJustOccured = true;
                result = true;
            }
        }
        pinching = 0;
    }
    // The second release came too late, so the attempt is dropped and a new pinch can begin.
    if (pinching == 1 && now() - firstFingerReleaseTime > maxTimeBetweenReleasesForPinchGesture) pinching = 0;
    return result;
}

} // namespace zq
