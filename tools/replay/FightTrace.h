#pragma once
// A recorded fight's course as text: after every fixed step whose frame is a multiple of N, from the first
// installation to the end, a frame line (phase, stealth bar, packets in flight, the results triangle) and a line
// for every node whose state changed since it was last printed.
#include <map>
#include <string>
#include <vector>

namespace zq::host {
class RecordedFight;
}

namespace zq::tools {

using host::RecordedFight;

// Loads the fight scene anew and plays the fight to its end. Throws Failure, naming `name`, when the replay is not
// usable or never ends.
std::string TraceFight(RecordedFight& fight, const std::string& name, int every);

// How a viewer watches a replay, with taps on its controls and nodes.
struct Viewing {
    // A frame's length: at 0.04 each frame is one fixed step; shorter frames run none in some, longer several.
    double frameSeconds = 0.04;
    // 1, 2 or 4, set by taps on the speed button as soon as the fight stands.
    int speed = 1;
    // Recorded frames at which the viewer taps pause, looks for `pauseSeconds` and taps play again.
    std::vector<int> pauseAt;
    double pauseSeconds = 1.5;
    // Taps every node in turn while paused, and the empty sky and a node while the replay plays.
    bool tapNodes = false;
};

// The fight's whole state (frame line and every node's line) after each fixed step, by recorded frame, from the
// first installation to the end, played as `viewing` says. Throws Failure as TraceFight does, and when a recorded
// frame is stepped twice to different states.
std::map<int, std::string> StepStates(RecordedFight& fight, const std::string& name, const Viewing& viewing);

} // namespace zq::tools
