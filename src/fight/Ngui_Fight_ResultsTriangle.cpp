#include "fight/Ngui_Fight_ResultsTriangle.h"

#include <algorithm>

#include "platform/ui/Sprite.h"

namespace zq {

bool Ngui_Fight_ResultsTriangle::update(int corner, float value, bool forceRedraw) {
    const auto i = static_cast<size_t>(corner);
    const bool reached = value >= kReached;
    const bool wasReached = vertValues[i] >= kReached;
    const bool justCompleted = reached && !wasReached;
    if (justCompleted) {
        completed[i] = true;
        someObjectiveCompleted = true;
        if (auto* s = triangleCorners[i].get()) s->setSprite(cornerSuccessSprite);
    } else if (!reached && wasReached) {
        if (auto* s = triangleCorners[i].get()) s->setSprite(cornerFailSprite);
    }
    vertValues[i] = reached ? 1.0f : value;
    if (forceRedraw) Redraw();
    return justCompleted;
}

bool Ngui_Fight_ResultsTriangle::UpdateCoreDBDownload(float v, bool forceRedraw) {
    return update(0, v, forceRedraw);
}
bool Ngui_Fight_ResultsTriangle::UpdateStoragesDownloads(float v, bool forceRedraw) {
    return update(1, v, forceRedraw);
}
bool Ngui_Fight_ResultsTriangle::UpdateNetworkOccupation(float v, bool forceRedraw) {
    return update(2, v, forceRedraw);
}

void Ngui_Fight_ResultsTriangle::Redraw() {
    std::array<float, 3> r{};
    for (size_t i = 0; i < 3; ++i)
        r[i] = triangleSize * (vertValues[i] < 0 ? 0.1f : 0.1f + 0.9f * std::min(vertValues[i], 1.0f));
    vertices = {r[0] * cos30, 0, r[0] * sin30, -r[1] * cos30, 0, r[1] * sin30, 0, 0, -r[2]};
    ++redrawCount;
}

} // namespace zq
