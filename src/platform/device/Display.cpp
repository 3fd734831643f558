/*
 * Keeps the screen's size, dots per inch and safe area in one shared state that setters fill and
 * getters read.
 */
#include "platform/device/Display.h"

#include <optional>

namespace zq {
namespace {

struct State {
    glm::ivec2 size{1280, 720};
    float dpi = Display::kDefaultDpi;
    std::optional<Rect> safe;
    std::vector<Rect> cutouts;
};

State& state() {
    static State s;
    return s;
}

} // namespace

glm::ivec2 Display::screenSize() {
    return state().size;
}
float Display::dpi() {
    return state().dpi;
}

Rect Display::safeArea() {
    auto& s = state();
    Rect screen{0, 0, float(s.size.x), float(s.size.y)};
    // Clipped on each read, not when set, so a safe area set earlier still fits after the screen
    // shrinks.
    return s.safe ? s.safe->intersect(screen) : screen;
}

const std::vector<Rect>& Display::cutouts() {
    return state().cutouts;
}

void Display::setScreen(glm::ivec2 size, float dpi) {
    // At least one pixel each way: 0 by 720 becomes 1 by 720.
    state().size = glm::max(size, glm::ivec2(1));
    // A negative or NaN value also ends up as 0.
    state().dpi = dpi > 0 ? dpi : 0;
}

void Display::setSafeArea(Rect safe, std::vector<Rect> cutouts) {
    state().safe = safe;
    state().cutouts = std::move(cutouts);
}

void Display::clearSafeArea() {
    state().safe.reset();
    state().cutouts.clear();
}

} // namespace zq
