#pragma once
// The short effects on nodes: selection, access, capture (a white flash and one ripple), stun and wraith, and
// collected currency. Each is a pooled template that returns to its pool after its delay.
#include <string>

#include "platform/scene/Engine.h"

namespace zq::NodeEffects {

// Registers every effect's pool (once) and sets the scene values that name them.
void Install();

// A burst of sparks in `color` with one ripple: the template of a pool of that name, made at the scene's root.
Engine::Template Burst(const std::string& name, glm::vec4 color);

inline constexpr const char* kSelectedPool = "generalNodeFx.nodeSelectedEffect";
inline constexpr const char* kStunnedPool = "generalNodeFx.stunned";
inline constexpr const char* kWraithedPool = "generalNodeFx.wraithed";

} // namespace zq::NodeEffects
