#include "shell/ui/Ngui_ExplicitLoginButton.h"

#include "platform/device/Display.h"
#include "platform/input/Input.h"

namespace zq {

namespace {
// The gesture needs more touches than this.
constexpr size_t gestureTouches = 3;
} // namespace

bool Ngui_ExplicitLoginButton::EnterExplicitLogin() {
    if ((Input::key(Key::E) && Input::key(Key::L)) || (Input::key(Key::E) && Input::key(Key::G))) return true;
    const auto& touches = Input::touches();
    if (touches.size() <= gestureTouches) return false;
    glm::ivec2 screen = Display::screenSize();
    bool quarter[2][2] = {};
    for (const auto& t : touches) {
        bool left = t.position.x < static_cast<float>(screen.x / 2);
        bool top = t.position.y >= static_cast<float>(screen.y / 2);
        quarter[left][top] = true;
    }
    return quarter[0][0] && quarter[0][1] && quarter[1][0] && quarter[1][1];
}

} // namespace zq
