/*
 * Counts fight frames and keeps one event list that serves both recording and playback. In
 * recording, the Register functions append events stamped with the current frame, and
 * GetFullReplayString joins them behind the header. In playback, PlaybackEventAtCurrentFrame tells
 * whether the event at the back is due and PopReplayEventForPlayback hands it over. Both modes
 * share list and clock, so each starts with its Prepare function, which resets them.
 */
#include "fight/ReplayRecorder.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "programs/NetProgram.h"

namespace zq::ReplayRecorder {

namespace {
int actFrame_ = 0;
float simulatedFixedTime_ = 0;

void append(std::unique_ptr<ReplayEvent> event) {
    events.push_back(std::move(event));
}
} // namespace

int actFrame() {
    return actFrame_;
}

float simulatedFixedTime() {
    return simulatedFixedTime_;
}

void Reset() {
    events.clear();
    actFrame_ = 0;
    simulatedFixedTime_ = 0;
    // Zero means that no frame was checked yet, so the first check of a playback logs no frame
    // gap.
    debugPrevFrame = 0;
    NetProgram::lastStableSortHelperValue = 0;
}

void PrepareForNewRecording(const std::string& attackInfo) {
    Reset();
    attackInfoString = attackInfo;
}

void PrepareForNewPlayback(const std::string& replay) {
    Reset();
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t end = replay.find(';', start);
        pieces.emplace_back(std::string_view(replay).substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Loaded back to front, so that taking the next event is a cheap pop_back.
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        if (it->empty()) continue;
        auto event = ReplayEvent::CreateFromString(*it);
        if (event)
            append(std::move(event));
        else
            Log::warning("Replay event skipped: {}", std::string(*it));
    }
}

void FUpdate(float) {
    debug_justPoppedSomething = false;
    actFrame_ += 1;
    // Multiplying keeps rounding errors from adding up; frame 75 gives 3 seconds.
    simulatedFixedTime_ = static_cast<float>(actFrame_) * fixedStep;
}

// Walks from the back, which is the earliest event only in playback order, so it must not be used
// on a recording.
int GetFirstFrameOfInterest(int capFrame) {
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        const ReplayEvent& e = **it;
        if (e.frame >= capFrame) return capFrame;
        auto type = e.GetEventType();
        if (type != ReplayEventType::NodeSelected && type != ReplayEventType::NodeDeselected) return e.frame;
    }
    return capFrame;
}

int PlaybackStartFrame(float maxViewingPhaseTime) {
    const int capFrame = static_cast<int>(maxViewingPhaseTime / fixedStep - static_cast<float>(playbackLeadFrames));
    // The lead is counted from the first action itself, not from the cap: an action after the cap still starts
    // playback at the cap.
    const int first = GetFirstFrameOfInterest(std::numeric_limits<int>::max());
    // With a phase of 30 seconds capFrame is 750 - 75 = 675: a first action at frame 200 starts
    // playback at 125, one at 40 at 0, one at 800 at 675. The clamp needs capFrame not to be
    // negative, so the phase must last at least 3 seconds.
    const int start = first == std::numeric_limits<int>::max() ? capFrame : first - playbackLeadFrames;
    return std::clamp(start, 0, capFrame);
}

bool PlaybackEventAtCurrentFrame() {
    if (!events.empty()) {
        // After a pop the same frame may be checked again, and the flag keeps that from being
        // logged as a gap until FUpdate clears it.
        if (actFrame_ != debugPrevFrame + 1 && debugPrevFrame != 0 && !debug_justPoppedSomething)
            Log::error("WTF FrameDiff - act = {}, prev = {}", actFrame_, debugPrevFrame);
        debugPrevFrame = actFrame_;
    }
    return !events.empty() && events.back()->frame <= actFrame_;
}

std::unique_ptr<ReplayEvent> PopReplayEventForPlayback() {
    if (events.empty()) return nullptr;
    auto event = std::move(events.back());
    events.pop_back();
    debug_justPoppedSomething = true;
    return event;
}

void RegisterReplayEvent_NodeSelected(int nodeId) {
    append(std::make_unique<RE_NodeSelected>(actFrame_, nodeId));
}
void RegisterReplayEvent_NodeDeselected() {
    append(std::make_unique<RE_NodeDeselected>(actFrame_));
}
void RegisterReplayEvent_ProgramInstalled(int nodeId, int programId) {
    append(std::make_unique<RE_ProgramInstalled>(actFrame_, nodeId, programId));
}
void RegisterReplayEvent_ProgramUninstalled(int nodeId, int slotId) {
    append(std::make_unique<RE_ProgramUninstalled>(actFrame_, nodeId, slotId));
}
void RegisterReplayEvent_Ended() {
    append(std::make_unique<RE_Ended>(actFrame_));
}

std::string GetFullReplayString() {
    std::string text = attackInfoString + "@";
    for (size_t i = 0; i < events.size(); ++i) {
        if (i) text += ';';
        text += events[i]->ToString();
    }
    return text;
}

} // namespace zq::ReplayRecorder
