#pragma once
// The short effects on nodes: selection, access, capture (a white flash and one ripple), stun and wraith, and
// collected currency. Each is a pooled template that returns to its pool after its delay.
#include <string>

namespace zq::NodeEffects {

// Registers every effect's pool (once) and sets the scene values that name them.
void Install();

inline constexpr const char* kStunnedPool = "generalNodeFx.stunned";
inline constexpr const char* kWraithedPool = "generalNodeFx.wraithed";

} // namespace zq::NodeEffects
