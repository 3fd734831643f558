#pragma once
// The tutorials' pointer: a pulsing ring on the spot to press and an arrow that bobs above it. Its object's
// position is the spot.
#include <string>

namespace zq {

class SceneObject;

// Where the arrow comes from: straight above the spot; from above at its right, for a control with another one
// right above it; or from the right, clear of a wide button whose middle is the spot.
enum class PointerArrow { Above, AboveRight, Right };

// How far the ring reaches from the spot at the height of its pulse, in root units: a ring on a wide button stands
// this far in from its end, so that it stays on the button.
float tutorialPointerReach();

// What the ring stands on: the scene or a dark control, or the light face of a primary button, on which it takes the
// button's dark text colour.
enum class PointerFace { Dark, Light };

// Made hidden; the tutorial shows it in its phase. A ring of another size (in root units; 0: the usual) fits a spot
// among small parts.
SceneObject& tutorialPointer(SceneObject& parent, const std::string& name, PointerArrow from = PointerArrow::Above,
                             PointerFace face = PointerFace::Dark, float ring = 0);

} // namespace zq
