#pragma once
// The tween of a widget's alpha (the widget on the tween's own object).
#include "platform/scene/SceneObject.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Widget.h"

namespace zq {

class TweenAlpha : public Tween {
public:
    float from = 1, to = 0;

protected:
    void apply(float value) override {
        if (auto* w = object().getComponent<Widget>()) w->setAlpha(from + (to - from) * value);
    }
};

} // namespace zq
