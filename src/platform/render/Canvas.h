#pragma once
// The 2D draw list of the UI, in screen pixels with the origin at the bottom left. The UI fills it each frame
// (only reading the game's state); the renderer draws it after the 3D scene, batching consecutive items that
// share a texture, a clip rectangle and a blend mode.
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/Texture.h"

namespace zq {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    static Rect fromMinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    Rect intersect(const Rect& o) const;
    bool empty() const { return w <= 0 || h <= 0; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + w, y + h}; }
    glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

struct Vertex2D {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color; // straight alpha
};

enum class Blend { Alpha, Additive };

class Canvas {
public:
    struct Batch {
        std::shared_ptr<Texture> texture; // alpha-only textures tint white by the vertex colour
        Rect clip;                        // empty: no clipping
        Blend blend = Blend::Alpha;
        uint32_t firstIndex = 0, indexCount = 0;
    };

    void clear();
    void setScreenSize(glm::vec2 size) { screen_ = size; }
    glm::vec2 screenSize() const { return screen_; }

    // Clipping nests: each rectangle is intersected with the one around it.
    void pushClip(Rect r);
    void popClip();
    Rect clip() const;
    void setBlend(Blend b) { blend_ = b; }

    // A textured quad; uv is a rectangle in 0..1 with v up.
    void quad(const std::shared_ptr<Texture>& texture, Rect dst, Rect uv, glm::vec4 color);
    void rect(Rect dst, glm::vec4 color) { quad(Texture::white(), dst, {0, 0, 1, 1}, color); }
    // Triangles in screen pixels.
    void triangles(const std::shared_ptr<Texture>& texture, std::span<const Vertex2D> vertices,
                   std::span<const uint32_t> indices);

    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }

private:
    Batch& batchFor(const std::shared_ptr<Texture>& texture);
    glm::vec2 screen_{1280, 720};
    std::vector<Rect> clips_;
    Blend blend_ = Blend::Alpha;
    std::vector<Vertex2D> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
};

} // namespace zq
