/*
 * Turns a string into textured glyph quads, with one GPU mesh for each page of glyphs. Most
 * setters only mark the mesh dirty; the work waits for collect, which rebuilds when needed and
 * then adds one draw per page. pages_ and pageIds_ run in parallel, so entry i of one belongs to
 * entry i of the other. The layout and local bounds date from the last rebuild, so a new text
 * shows in them after the next collect.
 */
#include "platform/render/TextMesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/render/gl/DrawList.h"
#include "platform/render/gl/GpuMesh.h"
#include "platform/scene/SceneObject.h"

namespace zq {

TextMesh::TextMesh() {
    // Text is see-through around its glyphs and drawn from either side.
    auto m = Material::create("Unlit", "Text");
    m->setBlend(MaterialBlend::Transparent);
    m->setDoubleSided(true);
    setSharedMaterial(m);
}

TextMesh::~TextMesh() {
    releaseLayout();
}

// A text it moves on from is handed back, so that a label that counts down (a firewall's regeneration, a timer)
// leaves no trail of layouts in the cache; as with the 2D labels, the same text in another style stays.
void TextMesh::releaseLayout() {
    // Uses the text and style the layout was made from, since the setters may have changed the
    // current ones already.
    Text::release(layoutText_, layoutStyle_, layout_);
    layoutText_.clear();
}

void TextMesh::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    dirty_ = true;
}

void TextMesh::setStyle(const TextStyle& style) {
    if (style == style_) return;
    style_ = style;
    dirty_ = true;
}

void TextMesh::setCharacterSize(float worldPerPixel) {
    characterSize_ = worldPerPixel;
    dirty_ = true;
}

void TextMesh::setAnchor(glm::vec2 anchor) {
    anchor_ = anchor;
    dirty_ = true;
}

glm::vec2 TextMesh::size() const {
    return layout_ ? layout_->size * characterSize_ : glm::vec2(0);
}

Bounds TextMesh::worldBounds() const {
    return localBounds_.transformed(object().localToWorld());
}

void TextMesh::rebuild() {
    dirty_ = false;
    pages_.clear();
    pageIds_.clear();
    // Has to come before layoutText_ is overwritten below, as the old text is the key for handing
    // the layout back.
    if (layoutText_ != text_) releaseLayout();
    layout_ = text_.empty() ? nullptr : Text::layout(text_, style_);
    layoutText_ = text_;
    layoutStyle_ = style_;
    localBounds_ = {};
    if (!layout_) return;
    glm::vec2 block = layout_->size;
    // Layout y runs down and object y runs up, hence the flip. With a block of 100 by 20, a
    // centred anchor and 0.01 per pixel, the layout's corner (0, 0) lands at (-0.5, 0.1).
    auto local = [&](float x, float y) {
        return glm::vec3((x - anchor_.x * block.x) * characterSize_,
                         ((block.y - y) - anchor_.y * block.y) * characterSize_, 0);
    };
    std::vector<std::vector<GpuVertex>> vertices;
    for (const GlyphQuad& g : layout_->glyphs) {
        auto it = std::find(pageIds_.begin(), pageIds_.end(), g.page);
        // For a page not met before this equals the old count, which is the index the page gets
        // when pushed; push_back then invalidates the iterator.
        size_t page = static_cast<size_t>(it - pageIds_.begin());
        if (it == pageIds_.end()) {
            pageIds_.push_back(g.page);
            vertices.emplace_back();
        }
        const Rect& r = g.rect;
        const Rect& uv = g.uv;
        // Clockwise seen from -z: bottom left, top left, top right, bottom right.
        glm::vec3 p[4] = {local(r.x, r.y + r.h), local(r.x, r.y), local(r.x + r.w, r.y), local(r.x + r.w, r.y + r.h)};
        glm::vec2 t[4] = {{uv.x, uv.y}, {uv.x, uv.y + uv.h}, {uv.x + uv.w, uv.y + uv.h}, {uv.x + uv.w, uv.y}};
        glm::vec4 color = g.colored ? glm::vec4(1, 1, 1, g.color.a) : g.color;
        for (int i = 0; i < 4; ++i)
            vertices[page].push_back({p[i], {0, 0, -1}, t[i], color, {0, 0}});
    }
    // The layout's bottom edge, y = block.y, gives the minimum because of the flip.
    localBounds_ = Bounds::fromMinMax(local(0, block.y), local(block.x, 0));
    for (auto& list : vertices) {
        std::vector<uint32_t> indices;
        for (uint32_t q = 0; q < list.size() / 4; ++q)
            indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
        auto gpu = std::make_unique<GpuMesh>();
        gpu->upload(list, indices, {{0, static_cast<uint32_t>(indices.size())}});
        pages_.push_back(std::move(gpu));
    }
}

void TextMesh::collect(DrawList& list) {
    if (materialCount() == 0) return;
    // Meshes made in a GL context that is gone have lost their geometry, so they force a rebuild
    // even when the text is unchanged.
    bool stale = std::any_of(pages_.begin(), pages_.end(), [](auto& g) { return g->stale(); });
    if (dirty_ || stale) rebuild();
    if (pages_.empty()) return;
    glm::mat4 model = object().localToWorld();
    if (faceCamera_ && list.camera) {
        // Keeps the object's position and scale but takes the camera's rotation in place of its
        // own.
        glm::vec3 s = object().lossyScale();
        model = glm::translate(glm::mat4(1), object().position()) * glm::mat4_cast(list.camera->object().rotation()) *
                glm::scale(glm::mat4(1), s);
    }
    Bounds world = localBounds_.transformed(model);
    for (size_t i = 0; i < pages_.size(); ++i)
        list.add(*this, *pages_[i], 0, sharedMaterial().get(), model, world, VertexMode::Mesh, false,
                 layout_->pages.at(static_cast<size_t>(pageIds_[i])).get());
}

} // namespace zq
