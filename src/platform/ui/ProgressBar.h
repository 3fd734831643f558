#pragma once
// A progress bar shows a value 0..1 as the fill of a foreground sprite (and the place of an optional thumb).
// A slider is a progress bar the player sets by pressing and dragging along it.
#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"
#include "platform/ui/Sprite.h"

namespace zq {

class ProgressBar : public UiBehaviour {
public:
    float value() const { return value_; }
    // Clamped to 0..1 (and to the nearest step when steps > 1); raises changed() when it changes.
    void setValue(float v);
    // 0 or 1: continuous; n: n evenly spaced values.
    int steps() const { return steps_; }
    void setSteps(int n) { steps_ = std::max(0, n); }

    // The filled sprite: its fill amount is the value (a sprite without a fill mode fills horizontally).
    void setForeground(Sprite* s);
    Sprite* foreground() const { return foreground_.get(); }
    // Placed along the background's width at the value.
    void setThumb(SceneObject* thumb) { thumb_ = thumb; }

    Signal<float>& changed() { return changed_; }

protected:
    void lateFrame() override;
    Ref<Sprite> foreground_;
    Ref<SceneObject> thumb_;

private:
    float value_ = 0;
    int steps_ = 0;
    Signal<float> changed_;
};

class Slider : public ProgressBar {
public:
    bool wantsClicks() const override { return true; }
    bool wantsDrags() const override { return true; }
    void onPress(bool pressed, glm::vec2 uiPoint) override;
    void onDrag(glm::vec2 delta, glm::vec2 uiPoint) override;

private:
    void setFromPoint(glm::vec2 uiPoint);
};

} // namespace zq
