/*
 * Turns a copied model into a preview: strips the components that would act, maps a widget's frame
 * to a camera viewport, and fits the view angle and the model's height. KeepOnlyAnimations changes
 * the object tree, while the other functions keep nothing between calls. FitHeight measures
 * through the camera it is given, so that camera's position and field of view must be set first.
 */
#include "administration/NodePreview.h"

#include <algorithm>
#include <vector>

#include "devtools/Rotate.h"
#include "devtools/RotateCS.h"
#include "devtools/SpriteSheet_Anim.h"
#include "devtools/UV_anim.h"
#include "network/visuals/ControllableAnim.h"
#include "network/visuals/NetNodeSimpleAnimController.h"
#include "platform/device/Display.h"
#include "platform/physics/Collider.h"
#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Widget.h"

namespace zq::NodePreview {

namespace {
// The share of the type's field of view that a full-height viewport shows.
constexpr float kFovShare = 0.71f;
// The height in the view, from its bottom (0) to its top (1), up to which a model may reach; and how small a tall
// model may shrink to stay below it.
constexpr float kModelTop = 0.94f, kSmallestFit = 0.4f;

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
    // All components are gathered before the first destroy(), so the walk never runs over lists
    // that are changing.
    std::vector<Component*> all;
    collect(root, all);
    NetNodeSimpleAnimController* controller = nullptr;
    for (Component* c : all) {
        if (enginePart(*c)) continue;
        // This test must come before animation(), which would keep the piece as a
        // ControllableAnim.
        if (auto* piece = dynamic_cast<ControllableAnim*>(c);
            piece && !animController && piece->animGroup == NetNodeAnimGroup::select) {
            c->destroy();
            continue;
        }
        if (animation(*c)) continue;
        // The first controller found is kept; a further one, or any when animController is false,
        // falls through to destroy().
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
    // On a 1280x720 screen, a 640x360 frame at (320, 180) gives {0.25, 0.25, 0.5, 0.5}.
    return Rect{r.x / screen.x, r.y / screen.y, r.w / screen.x, r.h / screen.y};
}

void FitHeight(SceneObject& model, glm::vec3 scaleAsMade, const Camera& camera) {
    // Measuring starts from the scale as made, so repeated calls do not shrink the model again and
    // again.
    model.setLocalScale(scaleAsMade);
    std::vector<Drawable*> parts;
    model.getComponentsInChildren(parts);
    std::optional<Bounds> box;
    for (Drawable* part : parts) {
        if (!part->object().activeInHierarchy()) continue;
        const Bounds b = part->worldBounds();
        if (b.extents == glm::vec3(0)) continue;
        if (box)
            box->encapsulate(b);
        else
            box = b;
    }
    if (!box) return;
    const glm::vec3 foot = model.position();
    const float footY = camera.worldToViewportPoint(foot).y;
    const float topY = camera.worldToViewportPoint({foot.x, box->max().y, foot.z}).y;
    if (topY <= kModelTop || topY <= footY) return;
    // With the foot at 0.2 and the top at 1.2 the factor is 0.74 / 1.0 = 0.74; a top at 2.7 would
    // need 0.296 and gets 0.4.
    model.setLocalScale(scaleAsMade * std::clamp((kModelTop - footY) / (topY - footY), kSmallestFit, 1.f));
}

float FieldOfView(float previewFov, float viewportHeight) {
    // A preview value of 60 gives 42.6 at full height and 85.2 at half height; a height of 0
    // counts as full.
    return viewportHeight > 0 ? previewFov * kFovShare / viewportHeight : previewFov * kFovShare;
}

} // namespace zq::NodePreview
