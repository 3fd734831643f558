#pragma once
// A recorded fight's course as text: after every fixed step whose frame is a multiple of N, from the first
// installation to the end, a frame line (phase, stealth bar, packets in flight, the results triangle) and a line
// for every node whose state changed since it was last printed.
#include <string>

namespace zq::tools {

class RecordedFight;

// Loads the fight scene anew and plays the fight to its end. Throws Failure, naming `name`, when the replay is not
// usable or never ends.
std::string TraceFight(RecordedFight& fight, const std::string& name, int every);

} // namespace zq::tools
