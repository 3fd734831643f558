#pragma once
// The tutorials' pointer: a pulsing ring on the spot to press and an arrow that bobs above it. Its object's
// position is the spot.
#include <string>

namespace zq {

class SceneObject;

// Made hidden; the tutorial shows it in its phase.
SceneObject& tutorialPointer(SceneObject& parent, const std::string& name);

} // namespace zq
