#pragma once
// The fight's only clock and the recorder and player of replays. A replay text is the header (target nodes,
// layout, defender record, attacker program records, attacker record: five sections joined by "@"), "@", and the
// events joined by ";" in recording order.
#include <memory>
#include <string>
#include <vector>

#include "fight/ReplayEvent.h"

namespace zq {

namespace ReplayRecorder {

constexpr float fixedStep = 0.04f;
// Playback starts this many frames before the first installation, uninstallation or end.
constexpr int playbackLeadFrames = 75;

inline std::string attackInfoString;
// Recording: earliest first. Playback: the events still to play, the next one last.
inline std::vector<std::unique_ptr<ReplayEvent>> events;
inline int debugPrevFrame = 0;
inline bool debug_justPoppedSomething = false;

int actFrame();
// Computed from the frame at every step, never accumulated.
float simulatedFixedTime();

// Leaves the header as it was.
void Reset();
void PrepareForNewRecording(const std::string& attackInfo);
// Loads an events section; pieces that make no event are skipped.
void PrepareForNewPlayback(const std::string& replay);
// One clock step; the argument has no effect.
void FUpdate(float deltaTime);

int GetFirstFrameOfInterest(int capFrame);
// The frame playback starts at, from the pending events: within 0 .. the last frame of a Viewing phase less the lead.
int PlaybackStartFrame(float maxViewingPhaseTime);
bool PlaybackEventAtCurrentFrame();
std::unique_ptr<ReplayEvent> PopReplayEventForPlayback();

void RegisterReplayEvent_NodeSelected(int nodeId);
void RegisterReplayEvent_NodeDeselected();
void RegisterReplayEvent_ProgramInstalled(int nodeId, int programId);
void RegisterReplayEvent_ProgramUninstalled(int nodeId, int slotId);
void RegisterReplayEvent_Ended();

std::string GetFullReplayString();

} // namespace ReplayRecorder

} // namespace zq
