#include "administration/NodePreview.h"

#include <vector>

#include "devtools/Rotate.h"
#include "devtools/RotateCS.h"
#include "devtools/SpriteSheet_Anim.h"
#include "devtools/UV_anim.h"
#include "network/visuals/ControllableAnim.h"
#include "network/visuals/NetNodeSimpleAnimController.h"
#include "platform/device/Display.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Widget.h"

namespace zq::NodePreview {

namespace {
// The share of the type's field of view that a full-height viewport shows.
constexpr float kFovShare = 0.71f;

bool enginePart(Component& c) {
    return dynamic_cast<Drawable*>(&c) || dynamic_cast<Collider*>(&c) || dynamic_cast<Camera*>(&c);
}
bool animation(Component& c) {
    return dynamic_cast<ControllableAnim*>(&c) || dynamic_cast<UV_anim*>(&c) || dynamic_cast<RotateCS*>(&c) ||
           dynamic_cast<Rotate*>(&c) || dynamic_cast<SpriteSheet_Anim*>(&c);
}
void collect(SceneObject& o, std::vector<Component*>& out) {
    for (const auto& c : o.components())
        out.push_back(c.get());
    for (SceneObject* child : o.children())
        collect(*child, out);
}
} // namespace

void KeepOnlyAnimations(SceneObject& root, bool animController) {
    std::vector<Component*> all;
    collect(root, all);
    NetNodeSimpleAnimController* controller = nullptr;
    for (Component* c : all) {
        if (enginePart(*c)) continue;
        if (auto* piece = dynamic_cast<ControllableAnim*>(c);
            piece && !animController && piece->animGroup == NetNodeAnimGroup::select) {
            c->destroy();
            continue;
        }
        if (animation(*c)) continue;
        if (auto* a = dynamic_cast<NetNodeSimpleAnimController*>(c); a && animController && !controller) {
            controller = a;
            continue;
        }
        c->destroy();
    }
    if (!controller) return;
    // The node and its fight state are gone from the copy: the controller plays for the model alone.
    controller->fc = nullptr;
    controller->PlayAnims(NetNodeAnimGroup::select);
}

std::optional<Rect> FrameViewport(const Widget& frame) {
    const glm::vec2 screen = Display::screenSize();
    const Rect r = frame.screenRect();
    if (screen.x <= 0 || screen.y <= 0 || r.empty()) return std::nullopt;
    return Rect{r.x / screen.x, r.y / screen.y, r.w / screen.x, r.h / screen.y};
}

float FieldOfView(float previewFov, float viewportHeight) {
    return viewportHeight > 0 ? previewFov * kFovShare / viewportHeight : previewFov * kFovShare;
}

} // namespace zq::NodePreview
