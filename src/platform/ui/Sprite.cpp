/*
 * Draws a named atlas sprite into the widget's screen rectangle as textured quads or a triangle
 * fan. draw() looks the frame up by name on each call, so a changed or newly added sprite shows
 * without further notice. Linear fills work by trimming each quad, in position and uv together,
 * against one range along the fill axis; a radial fill takes its own path and ignores slicing. The
 * canvas blend mode is changed only after the early exits and is put back to Alpha on both paths
 * that follow.
 */
#include "platform/ui/Sprite.h"

#include <cmath>
#include <numbers>

namespace zq {

namespace {

// Cuts a quad (pixels and uv alike) to the part inside [lo, hi] along one axis.
bool cut(Rect& dst, Rect& uv, float lo, float hi, bool vertical) {
    float d0 = vertical ? dst.y : dst.x, d1 = d0 + (vertical ? dst.h : dst.w);
    float a = std::max(d0, lo), b = std::min(d1, hi);
    // Nothing is left of the quad. This also catches a quad without length, which would divide by
    // zero below.
    if (b <= a) return false;
    float len = d1 - d0;
    float u0 = vertical ? uv.y : uv.x, ul = vertical ? uv.h : uv.w;
    // The uv moves in proportion: a quad from 0 to 100 with uv 0 to 0.5, cut at 25, keeps uv 0 to
    // 0.125, so the picture is cropped, not squeezed.
    float na = u0 + ul * (a - d0) / len, nb = u0 + ul * (b - d0) / len;
    if (vertical) {
        dst.y = a;
        dst.h = b - a;
        uv.y = na;
        uv.h = nb - na;
    } else {
        dst.x = a;
        dst.w = b - a;
        uv.x = na;
        uv.w = nb - na;
    }
    return true;
}

} // namespace

void Sprite::makePixelPerfect() {
    // An unknown name leaves the size as it was.
    if (const SpriteFrame* f = Sprites::find(name_)) setSize(f->size);
}

void Sprite::draw(UiDrawContext& ctx) const {
    const SpriteFrame* f = Sprites::find(name_);
    if (!f || fillAmount_ <= 0) return;
    glm::vec4 c = color();
    c.a *= ctx.alpha;
    if (c.a <= 0) return;
    Rect dst = ctx.toScreen(rect());
    if (dst.empty()) return;
    ctx.canvas.setBlend(blend_);

    if (fill_ == Fill::Radial) {
        // A fan from the centre, clockwise from the top, through points on the rectangle's edge.
        constexpr int kSegments = 48;
        // The segment count follows the amount, so the steps stay about equally fine: a quarter
        // takes 12 segments of 7.5 degrees.
        int n = std::max(1, static_cast<int>(std::ceil(kSegments * fillAmount_)));
        std::vector<Vertex2D> v;
        std::vector<uint32_t> idx;
        glm::vec2 centre = dst.center();
        auto vertexAt = [&](glm::vec2 p) {
            glm::vec2 t = (p - dst.min()) / glm::vec2(dst.w, dst.h);
            return Vertex2D{p, {f->uv.x + t.x * f->uv.w, f->uv.y + t.y * f->uv.h}, c};
        };
        v.push_back(vertexAt(centre));
        for (int i = 0; i <= n; ++i) {
            float turn = fillAmount_ * static_cast<float>(i) / static_cast<float>(n);
            float angle = turn * 2 * std::numbers::pi_v<float> * (invertFill_ ? -1.f : 1.f);
            // Sine for x and cosine for y start the turn at the top; a quarter turn points right,
            // or left when inverted.
            glm::vec2 dir{std::sin(angle), std::cos(angle)};
            // Scales the direction out to the rectangle's edge.
            float k = std::min(dir.x != 0 ? (dst.w * 0.5f) / std::abs(dir.x) : 1e9f,
                               dir.y != 0 ? (dst.h * 0.5f) / std::abs(dir.y) : 1e9f);
            // The smaller scale meets the nearer edge: in a 200 x 100 rectangle, 45 degrees gives
            // about 70.7 and lands on the top edge at (50, 50) from the centre.
            v.push_back(vertexAt(centre + dir * k));
            // Vertex 0 is the centre. The first edge point has no predecessor, so triangles start
            // with the second.
            if (i > 0) {
                auto last = static_cast<uint32_t>(v.size() - 1);
                idx.insert(idx.end(), {0u, last - 1, last});
            }
        }
        ctx.canvas.triangles(f->texture, v, idx);
        ctx.canvas.setBlend(Blend::Alpha);
        return;
    }

    // The visible extent along the fill axis.
    bool vertical = fill_ == Fill::Vertical;
    float lo = -1e9f, hi = 1e9f;
    if (fill_ == Fill::Horizontal || fill_ == Fill::Vertical) {
        float start = vertical ? dst.y : dst.x, len = vertical ? dst.h : dst.w;
        // An amount of 0.3 over 0 to 100 keeps 0 to 30, or 70 to 100 when inverted.
        if (invertFill_)
            lo = start + len * (1 - fillAmount_);
        else
            hi = start + len * fillAmount_;
    }
    // lo and hi refer to the whole rectangle, so with nine slices those past the limit drop out
    // and the one it crosses is trimmed.
    auto emit = [&](Rect d, Rect uv) {
        if (d.empty()) return;
        if (fill_ == Fill::Horizontal || fill_ == Fill::Vertical)
            if (!cut(d, uv, lo, hi, vertical)) return;
        ctx.canvas.quad(f->texture, d, uv, c);
    };

    if (type_ == Type::Simple || f->border == glm::vec4(0)) {
        emit(dst, f->uv);
    } else {
        // Nine slices; borders shrink together when the rectangle is smaller than they are.
        glm::vec4 b = f->border * ctx.scale;
        // Borders of 20 + 20 in a width of 30 scale by 0.75 to 15 each, which leaves the middle
        // column without width for emit to skip. The uv insets are not scaled, so the corners show
        // whole, only smaller.
        float sx = (b.x + b.z) > dst.w ? dst.w / (b.x + b.z) : 1.f;
        float sy = (b.y + b.w) > dst.h ? dst.h / (b.y + b.w) : 1.f;
        b *= glm::vec4(sx, sy, sx, sy);
        float xs[4] = {dst.x, dst.x + b.x, dst.x + dst.w - b.z, dst.x + dst.w};
        float ys[4] = {dst.y, dst.y + b.y, dst.y + dst.h - b.w, dst.y + dst.h};
        const Rect& u = f->uv;
        glm::vec4 bu = f->borderUv;
        float us[4] = {u.x, u.x + bu.x, u.x + u.w - bu.z, u.x + u.w};
        float vs[4] = {u.y, u.y + bu.y, u.y + u.h - bu.w, u.y + u.h};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                emit({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                     {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
    }
    ctx.canvas.setBlend(Blend::Alpha);
}

} // namespace zq
