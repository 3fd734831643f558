#pragma once
// The model previews of the node and AI windows: a copy that only animates, seen by a camera of its own through
// the window's frame.
#include <optional>

#include <glm/glm.hpp>

#include "platform/render/Canvas.h"

namespace zq {

class Camera;
class SceneObject;
class Widget;

namespace NodePreview {

// Destroys every behaviour of the object and its children except the model's animations; the engine's drawing and
// collision parts stay. The pieces of the `select` group go too, whatever kind they are, unless `animController`
// keeps the node's animation controller, which then plays them.
void KeepOnlyAnimations(SceneObject& root, bool animController);
// The frame's rectangle on screen as a camera viewport (0 to 1); none while the frame has no size.
std::optional<Rect> FrameViewport(const Widget& frame);
// A perspective camera's field of view takes the type's preview value for a viewport of that height.
float FieldOfView(float previewFov, float viewportHeight);
// A model taller than the camera's view (a high-level Core's tower) shrinks about its foot, from its scale as made,
// until its top stands inside the view; the camera stays where it looks, so the foot keeps its place in the frame.
void FitHeight(SceneObject& model, glm::vec3 scaleAsMade, const Camera& camera);

} // namespace NodePreview
} // namespace zq
