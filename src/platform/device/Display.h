#pragma once
// The screen the game is shown on: its size in pixels, dots per inch, the safe area (the part not covered by
// rounded corners, notches or system bars) and the display cutouts. All in pixels with the origin at the bottom
// left. The window keeps them current; tests set them to stand in for a phone.
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Canvas.h"

namespace zq::Display {

constexpr float kDefaultDpi = 96;

glm::ivec2 screenSize();
// 0 when the display reports none.
float dpi();
// The whole screen unless a safe area was set; always inside the screen.
Rect safeArea();
const std::vector<Rect>& cutouts();

// Set by the window when it opens or changes size; a dpi of 0 stands for a display that reports none.
void setScreen(glm::ivec2 size, float dpi);
// A safe area and cutouts that stay until cleared (a phone's notch, for tests and the screen tour).
void setSafeArea(Rect safe, std::vector<Rect> cutouts = {});
void clearSafeArea();

} // namespace zq::Display
