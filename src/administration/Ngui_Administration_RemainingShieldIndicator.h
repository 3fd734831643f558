#pragma once
// The countdown of the player's running shield on the head-up display.
#include "core/text/ML.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Label;
class SceneObject;
class Tween;

class Ngui_Administration_RemainingShieldIndicator : public Component {
public:
    Ref<SceneObject> child;
    Ref<Label> label;
    // Plays from its start each time the indicator appears.
    Ref<Tween> showTween;
    ML::TimeUnits lastUsedVals{};

    // With a shield: counts down, shown; without: stops, and hides only when forced.
    void ShowIfRequired(bool forceHideIfNoShieldActive);
    bool counting() const { return counting_; }

protected:
    void start() override;
    void frame() override;

private:
    bool counting_ = false;
};

} // namespace zq
