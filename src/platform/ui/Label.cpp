#include "platform/ui/Label.h"

#include <cmath>

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRoot.h"

namespace zq {

void Label::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    fit();
}
void Label::setFace(FontFace f) {
    face_ = f;
    fit();
}
void Label::setFontSize(float units) {
    fontSize_ = std::clamp(units, 0.f, 256.f);
    fit();
}
void Label::setOverflow(Overflow o) {
    overflow_ = o;
    fit();
}
void Label::setMaxLines(int n) {
    maxLines_ = std::max(0, n);
    fit();
}
void Label::setLineSpacing(float times) {
    lineSpacing_ = times;
    fit();
}
void Label::setLetterSpacing(float units) {
    letterSpacing_ = units;
    fit();
}
void Label::setMarkup(bool on) {
    markup_ = on;
    fit();
}
void Label::setSize(glm::vec2 s) {
    Widget::setSize(s);
    fit();
}

float Label::rootScale() const {
    UiRoot* r = root();
    return r ? r->scale() : 1.f;
}

// Pixels per unit of the label's own space: a scaled label lays its text out at the size it is shown at.
float Label::currentScale() const {
    return rootScale() * std::abs(object().lossyScale().y);
}

TextStyle Label::styleAt(float scale) const {
    TextStyle s;
    s.face = face_;
    s.size = fontSize_ * scale;
    s.color = color();
    s.align = align_;
    s.maxWidth = overflow_ == Overflow::ResizeFreely ? 0 : std::max(1.f, width() * scale);
    s.maxLines = maxLines_;
    if (overflow_ == Overflow::Clamp && fontSize_ > 0) {
        int fitting = std::max(1, static_cast<int>(std::floor(height() / (fontSize_ * lineSpacing_) + 0.01f)));
        s.maxLines = maxLines_ > 0 ? std::min(maxLines_, fitting) : fitting;
    }
    s.lineSpacing = lineSpacing_;
    s.letterSpacing = letterSpacing_ * scale;
    s.markup = markup_;
    return s;
}

std::shared_ptr<const TextLayout> Label::layoutAt(float scale) const {
    TextStyle style = styleAt(scale);
    if (!cached_ || cachedText_ != text_ || !(cachedStyle_ == style)) {
        // A text it moves on from is handed back, so that one that changes by itself (a countdown) leaves no
        // trail in the cache. The same text at another size or width stays: a scene built again asks for it
        // again, as every new label asks for the empty text it starts with.
        if (cachedText_ != text_ && !cachedText_.empty()) Text::release(cachedText_, cachedStyle_, cached_);
        cached_ = Text::layout(text_, style);
        cachedText_ = text_;
        cachedStyle_ = style;
    }
    return cached_;
}

void Label::fit() {
    if (overflow_ == Overflow::Clamp) return;
    float scale = currentScale();
    if (scale <= 0) return;
    auto layout = layoutAt(scale);
    glm::vec2 s = layout->size / scale;
    if (overflow_ == Overflow::ResizeFreely)
        Widget::setSize(s);
    else
        Widget::setSize({width(), s.y});
}

glm::vec2 Label::textSize() const {
    float scale = currentScale();
    return scale > 0 ? layoutAt(scale)->size / scale : glm::vec2(0);
}

bool Label::overflows() const {
    float scale = currentScale();
    auto layout = layoutAt(scale);
    return layout->truncated || layout->size.y / scale > height() + 0.5f;
}

bool Label::missingGlyphs() const {
    return layoutAt(currentScale())->missingGlyphs;
}

glm::vec2 Label::blockOrigin(const TextLayout& layout, float scale) const {
    Rect r = rect();
    float w = layout.size.x / scale, h = layout.size.y / scale;
    float x = r.x;
    // Without a wrap width the block is as wide as its text; alignment then places it in the rectangle.
    if (overflow_ == Overflow::ResizeFreely) {
        if (align_ == TextAlign::Center)
            x = r.x + (r.w - w) * 0.5f;
        else if (align_ == TextAlign::Right)
            x = r.x + r.w - w;
    }
    float top = r.y + r.h - (r.h - h) * 0.5f;
    return {x, top};
}

void Label::draw(UiDrawContext& ctx) const {
    if (text_.empty() || fontSize_ <= 0) return;
    auto layout = layoutAt(ctx.scale * std::abs(object().lossyScale().y));
    glm::vec2 o = ctx.toScreen(blockOrigin(*layout, ctx.scale));
    // Whole pixels keep glyphs sharp.
    o = glm::round(o);
    // Consecutive glyphs mostly share a page.
    int lastPage = -1;
    std::shared_ptr<Texture> page;
    auto pageOf = [&](int id) -> const std::shared_ptr<Texture>& {
        if (id != lastPage) {
            page = Text::atlasPage(id);
            lastPage = id;
        }
        return page;
    };
    for (const GlyphQuad& g : layout->glyphs) {
        glm::vec4 c = g.color;
        c.a *= ctx.alpha;
        Rect d{o.x + g.rect.x, o.y - g.rect.y - g.rect.h, g.rect.w, g.rect.h};
        ctx.canvas.quad(pageOf(g.page), d, g.uv, c);
    }
    for (size_t i = 0; i < layout->lines.size(); ++i) {
        const Rect& l = layout->lines[i];
        glm::vec4 c = i < layout->lineColors.size() ? layout->lineColors[i] : color();
        c.a *= ctx.alpha;
        ctx.canvas.rect({o.x + l.x, o.y - l.y - l.h, l.w, l.h}, c);
    }
}

std::string Label::linkAt(glm::vec2 uiPoint) const {
    float scale = rootScale();
    auto layout = layoutAt(currentScale());
    glm::vec2 o = blockOrigin(*layout, scale);
    glm::vec2 local{(uiPoint.x - o.x) * scale, (o.y - uiPoint.y) * scale}; // pixels, y down
    const TextLink* link = Text::linkAt(*layout, local);
    return link ? link->target : std::string{};
}

glm::vec2 Label::caretPosition(size_t byte) const {
    float scale = rootScale();
    auto layout = layoutAt(currentScale());
    glm::vec2 o = blockOrigin(*layout, scale);
    glm::vec2 p{0};
    for (const CaretStop& c : layout->carets) {
        if (c.byte > byte) break;
        p = c.position;
    }
    return {o.x + p.x / scale, o.y - p.y / scale};
}

size_t Label::caretAt(glm::vec2 uiPoint) const {
    float scale = rootScale();
    auto layout = layoutAt(currentScale());
    glm::vec2 o = blockOrigin(*layout, scale);
    const CaretStop* stop = Text::caretAt(*layout, {(uiPoint.x - o.x) * scale, (o.y - uiPoint.y) * scale});
    return stop ? stop->byte : 0;
}

float Label::lineHeight() const {
    float scale = rootScale();
    auto layout = layoutAt(currentScale());
    return (layout->lineHeight > 0 ? layout->lineHeight : fontSize_ * currentScale() * lineSpacing_) / scale;
}

} // namespace zq
