/*
 * Keeps the progress of three objectives as fractions and turns it into a triangle whose corners
 * move outwards as they advance. The three public updates share one routine that stores the value
 * and swaps the corner sprite. Redraw computes the corner positions and copies them to the shape,
 * which paints whatever it was last given, so an update without a redraw leaves the shape
 * unchanged.
 */
#include "fight/Ngui_Fight_ResultsTriangle.h"

#include <algorithm>

#include "platform/render/Canvas.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

namespace zq {

// Acts on crossings of kReached: going from 0.9 to 1 returns true, and repeating 1 returns false.
// Falling to 0.5 restores the fail sprite but leaves the completed flag set, and a later rise
// returns true again.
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
    // Snaps a nearly full value to exactly 1, so 0.99995 is drawn at full size.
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
    // With size 2.25 a value of 0.5 gives 2.25 * 0.55 = 1.2375, and 0 or a negative value gives
    // 0.225. The floor keeps the triangle from collapsing to a point.
    for (size_t i = 0; i < 3; ++i)
        r[i] = triangleSize * (vertValues[i] < 0 ? 0.1f : 0.1f + 0.9f * std::min(vertValues[i], 1.0f));
    // Three x, y, z triples with y at 0, in the order of the corner indices; draw reads just the x
    // and z of each.
    vertices = {r[0] * cos30, 0, r[0] * sin30, -r[1] * cos30, 0, r[1] * sin30, 0, 0, -r[2]};
    ++redrawCount;
    if (auto* s = shape.get()) {
        s->vertices = vertices;
        s->fullSize = triangleSize;
    }
}

void ResultsTriangleShape::draw(UiDrawContext& ctx) const {
    const Rect area = rect();
    const glm::vec2 centre{area.x + area.w * 0.5f, area.y + area.h * 0.5f};
    auto corner = [&](float x, float z, glm::vec4 c) {
        c.a *= ctx.alpha;
        return Vertex2D{ctx.toScreen(centre + glm::vec2(x, z)), {0, 0}, c};
    };
    const float f = fullSize;
    const Vertex2D full[] = {
        corner(f * Ngui_Fight_ResultsTriangle::cos30, f * Ngui_Fight_ResultsTriangle::sin30, outlineColor),
        corner(-f * Ngui_Fight_ResultsTriangle::cos30, f * Ngui_Fight_ResultsTriangle::sin30, outlineColor),
        corner(0, -f, outlineColor)};
    const Vertex2D reached[] = {corner(vertices[0], vertices[2], fillColor),
                                corner(vertices[3], vertices[5], fillColor),
                                corner(vertices[6], vertices[8], fillColor)};
    const uint32_t indices[] = {0, 1, 2};
    ctx.canvas.setBlend(Blend::Alpha);
    // The outline triangle goes first so that the reached one lies over it.
    ctx.canvas.triangles(Texture::white(), full, indices);
    ctx.canvas.triangles(Texture::white(), reached, indices);
}

} // namespace zq
