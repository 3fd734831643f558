#pragma once
// The trailer tool's administration scene: records a network's edits and plays them back.
#include <string>

#include "administration/NetAdministrationControls.h"

namespace zq {

class TrailerRecorderControls : public NetAdministrationControls {
public:
    enum class TrailerMode { Record = 0, Playback = 1 };

    TrailerMode trailerMode = TrailerMode::Record;

    // The mode of the loaded scene's trailer controller; Record when there is none.
    static TrailerMode trailerMode_();
    // The recorder's hook for a node animation of a group; it does nothing.
    static void PlayNodeAnim(const std::string&) {}
};

} // namespace zq
