#pragma once
// The touch layer: the engine's touches (or, when there are none, the mouse buttons) as one list of tracked
// touches, and one-frame gesture flags (new touch, click, double click, hold, fling, pinch). The list, the flags
// and the thresholds are static, shared by every reader and kept across scene loads; a scene's one tracker
// component drives the work once a frame. Times are game time, positions screen pixels.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Trackable;

enum class TrackedTouchUse { Unused = 0, Joystick = 1, Dragging = 2, Gui = 3 };

// The engine's phases as a tracked touch goes through them.
enum class TrackedTouchPhase { Began = 0, Moved = 1, Ended = 3 };

class TrackedTouch {
public:
    static constexpr int FINGERID_LMB = -1;
    static constexpr int FINGERID_RMB = -2;
    static constexpr int FINGERID_MMB = -3;
    static constexpr int FINGERID_UNSET = -999;
    // Frames a touch lives after its latest report.
    static constexpr int kLifeFrames = 2;

    explicit TrackedTouch(glm::vec2 firstPosition);

    TrackedTouchPhase phase = TrackedTouchPhase::Began;
    int fingerId = FINGERID_UNSET;
    glm::vec2 prevPosition{0};
    glm::vec2 position{0};
    TrackedTouchUse use = TrackedTouchUse::Unused;
    int dirty = kLifeFrames;
    // Who claimed it: the UI widget under it, a joystick, a scene controller.
    Ref<Trackable> usingObject;
    glm::vec2 startPosition{0};
    float startTime = 0;
    glm::vec2 endPosition{0};
    float endTime = 0;
    bool potentialHold = true;
    bool fresh = true;

    void UseAs(TrackedTouchUse newUse, Trackable* claimer);
    // One frame of ageing; true when the touch has now ended.
    bool Age();
    void SetTouchPosition(glm::vec2 p);
    void Active() { dirty = kLifeFrames; }
};

using TrackedTouchPtr = std::shared_ptr<TrackedTouch>;

class TouchTracker : public Component {
public:
    // Touches that begin over a raycast target of the UI are claimed for it.
    bool filterGuiTouches = true;

    static inline std::vector<TrackedTouchPtr> trackedTouches;
    static inline int prevTrackedTouchesCount = 0;
    static inline int trackedTouchesCount = 0;
    static inline TrackedTouchPtr lastStartedTrackedTouch;
    static inline TrackedTouchPtr lastEndedTrackedTouch;
    static inline bool newTouchJustOccured = false;
    static inline bool clickJustOccured = false;
    static inline glm::vec2 lastClickPosition{0};
    static inline TrackedTouchPtr lastClickTrackedTouch;
    static inline float lastTimeClickOccured = 0;
    static inline bool newTouchFilteredOrNotJustOccured = false;
    static inline bool doubleclickJustOccured = false;
    static inline glm::vec2 lastDoubleclickPosition{0};
    static inline TrackedTouchPtr lastDoubleclickTrackedTouch;
    static inline bool holdJustOccured = false;
    static inline TrackedTouchPtr lastHoldTrackedTouch;
    static inline bool flingJustOccured = false;
    static inline glm::vec2 lastFlingDirection{0};
    static inline TrackedTouchPtr lastFlingTrackedTouch;
    static inline bool potencionalFling = false;
    static inline float delayToEfaluateAsFling = 0.05f;
    static inline float maxTouchTimeToEvaluateAsClick = 0.25f;
    static inline float maxTouchMoveRadiusToEvaluateAsClick_sq = 10; // px²
    static inline float maxTimeBetweenClicksToEvaluateAsMulticlick = 0.25f;
    static inline float maxTouchTimeToEvaluateAsFling = 0.33f;
    static inline float minTouchMoveRadiusToEvaluateAsFling_sq = 30; // px²
    static inline float minTouchTimeToEvaluateAsHold = 0.35f;

    // The click radius is this share of the screen diagonal; a fling needs this many inches of travel, at most
    // a third of the shorter side (a fifth without a dpi).
    static constexpr float kClickRadiusOfDiagonal = 0.05f;
    static constexpr float kFlingInches = 0.3f;
    static constexpr float kFlingMaxOfShortSide = 0.33f;
    static constexpr float kFlingOfShortSideWithoutDpi = 0.2f;

    // The list; makes the scene object "Zzz_TouchTrackerSingleton" with a tracker when none was made.
    static std::vector<TrackedTouchPtr>& GetTrackedTouches();
    static TouchTracker* instance() { return instance_.get(); }

    // Forgets every touch and flag (tests, and a fresh start).
    static void ResetState();

protected:
    void onCreate() override;
    void frame() override;

private:
    void Report(glm::vec2 p, int fingerId);
    void TouchStart(const TrackedTouchPtr& t);
    void TouchEnd(const TrackedTouchPtr& t);
    void RaiseFling(const TrackedTouchPtr& t);
    Routine DeferredFling(TrackedTouchPtr t);
    bool filtered(const TrackedTouch& t) const { return t.use == TrackedTouchUse::Gui && filterGuiTouches; }

    static inline Ref<TouchTracker> instance_;
    static inline int64_t lastUpdatedFrame_ = -1;
};

// Two-finger pinches, stepped by the tracker. The pinch fingers are the two latest touches when it began.
class MultiTouchGestureRecognizer {
public:
    static inline bool pinchOutJustOccured = false;
    static inline bool pinchInJustOccured = false;
    static inline bool pinchingInProgress = false;
    static inline float prevPinchDist = 0;
    static inline float pinchDist = 0;
    // 0 idle, 2 both fingers down, 1 the first released.
    static inline int pinching = 0;
    static inline int numTouchesWhenPinchStarted = 0;
    static inline float pinchStartDistSq = 0;
    static inline float pinchNowDistSq = 0;
    static inline float pinchStartTime = 0;
    static inline float pinchGestureMaxTime = 0.75f;
    static inline float maxTimeBetweenReleasesForPinchGesture = 0.05f;
    static inline float firstFingerReleaseTime = 0;

    // Squared distance ratios: out beyond 1.5 times the start distance, in below 0.67 times.
    static constexpr float kPinchOutRatioSq = 2.25f;
    static constexpr float kPinchInRatioSq = 0.4489f;

    static void Start() {}
    static void Update();
    // A pinch gesture ended with this touch.
    static bool TouchEnded(const TrackedTouch& tt);
    static void Reset();
};

} // namespace zq
