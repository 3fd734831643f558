#pragma once
// Tells a component when its object's renderer becomes visible to a camera and when it stops being, so that
// decorations animate only while they are seen. It runs while the component it serves is disabled.
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Drawable;

class VisibilityWatcher : public Component {
public:
    // Whether a renderer is drawn by some camera: active, enabled, seeing its layer and in front of it, with its
    // bounds reaching into the viewport.
    static bool Visible(const Drawable& renderer);
    // Calls `changed` with the new state whenever the visibility of the object's renderer changes.
    static VisibilityWatcher& Watch(Component& owner, std::function<void(bool visible)> changed);

protected:
    void lateFrame() override;

private:
    std::function<void(bool)> changed_;
    Ref<Component> owner_;
    int shown_ = -1; // unknown
};

} // namespace zq
