/*
 * Enlarges a label's font and box by a factor and shrinks its scale by the same factor, then
 * leaves a marker component.
 */
#include "shell/ui/LabelCrispiness.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"

namespace zq {

bool crispinessAlreadyCorrected(const Label& label) {
    return label.object().getComponent<LabelCrispinessCorrected>() != nullptr;
}

void MyCrispinessCorrection(Label& label) {
    // Without this check a second call would multiply again: font size 16 becomes 64, then 256.
    if (crispinessAlreadyCorrected(label)) return;
    SceneObject& o = label.object();
    const glm::vec3 position = o.localPosition();
    const auto factor = static_cast<float>(MY_CRISPINESS_RESIZE_FACTOR);
    // With factor 4, font sizes above 64 meet the cap of 256.
    label.setFontSize(std::clamp(label.fontSize() * factor, 0.f, maxLabelFontSize));
    o.setLocalScale(o.localScale() / factor);
    label.setSize(label.size() * factor);
    o.setLocalPosition(position);
    label.updateAnchors();
    if (!o.children().empty()) Log::error("Label with children -> f*cks up scaling, fix it!!! Name: {}", o.name());
    o.addComponent<LabelCrispinessCorrected>();
}

} // namespace zq
