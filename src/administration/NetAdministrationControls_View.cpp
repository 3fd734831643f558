// Keeping the player's own network calm under the player's hand: the view moves only as far as a new node needs.
#include <algorithm>
#include <cmath>

#include "administration/NetAdministrationControls.h"
#include "network/model/NetNode.h"
#include "platform/device/Display.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRoot.h"
#include "shell/input/CameraManipulation_final01.h"

namespace zq {

namespace {
// The head-up display's rows at the top (player, builders, wallet) and at the bottom (the buttons), in pixels of
// the reference height.
constexpr float kTopRows = 136, kBottomRow = 104;
constexpr float kSideMargin = NetAdministrationControls::kMenuSideMargin;
} // namespace

void NetAdministrationControls::BringIntoView(const NetNode& node) {
    auto* cam = Engine::findObjectOfType<CameraManipulation_final01>();
    Camera* view = Camera::main();
    const glm::vec2 screen = Display::screenSize();
    if (!cam || !view || screen.x <= 0 || screen.y <= 0) return;
    const float unit = screen.y / UiRoot::kDefaultHeight;
    const glm::vec3 at = node.relaxPos;
    const glm::vec3 seen = view->worldToScreenPoint(at);
    if (seen.z <= 0) return;
    // The room the node's surroundings leave for its middle; where the screen is too small for all of it, the
    // middle of that room.
    const glm::vec2 lo{(kSideMargin + kMenuReachSide) * unit, (kBottomRow + kMenuReachDown) * unit};
    const glm::vec2 hi{screen.x - (kSideMargin + kMenuReachSide) * unit, screen.y - (kTopRows + kMenuReachUp) * unit};
    glm::vec2 wanted{seen};
    for (int axis = 0; axis < 2; ++axis)
        wanted[axis] = lo[axis] <= hi[axis] ? std::clamp(wanted[axis], lo[axis], hi[axis]) : (lo[axis] + hi[axis]) / 2;
    if (wanted == glm::vec2(seen)) return;
    // The ground at the node's height under a pixel: moving the pivot by the way between the node's point and the
    // wanted one's takes the node there.
    auto under = [&](glm::vec2 pixel) {
        const Ray ray = view->screenPointToRay(pixel);
        return std::abs(ray.direction.y) > 1e-4f ? ray.point((at.y - ray.origin.y) / ray.direction.y) : at;
    };
    cam->targetPos += under(glm::vec2(seen)) - under(wanted);
    // Not the camera's own framing: the view stays as the player sees it from here on.
    cam->targetPosSetManually = false;
}

} // namespace zq
