#pragma once
// A ring that swells and fades where something lands in the head-up display: bought credits on their
// counter, a new builder in its box. Pooled: it returns to its pool once it has faded.
#include <string>

#include "platform/scene/Engine.h"
#include "scenes/theme/Theme.h"

namespace zq::Theme {

// The template of a glint `size` across at its start in `color`, made under the parent it is given.
Engine::Template glint(const std::string& name, glm::vec4 color, float size);

} // namespace zq::Theme
