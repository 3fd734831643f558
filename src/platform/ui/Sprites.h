#pragma once
// Named sprites: images drawn on the CPU and packed into shared atlas pages, so that a screen of sprites draws
// in few batches. A sprite may have a nine-slice border (corners keep their size, edges and centre stretch).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Canvas.h"
#include "platform/render/Texture.h"

namespace zq {

// Straight-alpha colours, rows bottom to top.
struct Image {
    int width = 0, height = 0;
    std::vector<glm::vec4> pixels;
    Image() = default;
    Image(int w, int h)
        : width(w)
        , height(h)
        , pixels(static_cast<size_t>(w) * h, glm::vec4(0)) {}
    glm::vec4& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const glm::vec4& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    Rect uv;               // in the page, v up
    glm::vec2 size{0};     // virtual units
    glm::vec4 border{0};   // nine-slice insets in units: left, bottom, right, top
    glm::vec4 borderUv{0}; // the same in the page's uv
};

namespace Sprites {
// Adds (or replaces) a sprite. pixelsPerUnit > 1 keeps it sharp when the UI is scaled up; border is in units.
void add(const std::string& name, const Image& image, float pixelsPerUnit = 1, glm::vec4 border = glm::vec4(0));
// A sprite drawn only when it is first looked up (find, has): `draw` adds it with add, and may add others with
// it. Nothing changes for a sprite that is there already.
void addLater(const std::string& name, std::function<void()> draw);
// Another name for a sprite that exists; false when it does not.
bool alias(const std::string& name, const std::string& existing);
const SpriteFrame* find(const std::string& name);
bool has(const std::string& name);
std::vector<std::string> names();
void clear();
} // namespace Sprites

// Drawing shapes into images, anti-aliased by signed distance (pixels; negative inside).
namespace Paint {
using Distance = std::function<float(glm::vec2 pixel)>;

// A rectangle centred in an image of `imageSize` pixels, with corners cut at 45 degrees by the given lengths
// (top left, top right, bottom right, bottom left).
Distance cutRect(glm::vec2 imageSize, glm::vec2 rectSize, glm::vec4 cuts);
Distance roundRect(glm::vec2 imageSize, glm::vec2 rectSize, float radius);
Distance circle(glm::vec2 imageSize, float radius);
// The area between two circles.
Distance ring(glm::vec2 imageSize, float outerRadius, float innerRadius);

// Fills the shape with a vertical gradient and strokes its inside edge.
Image shape(glm::ivec2 size, const Distance& d, glm::vec4 fillBottom, glm::vec4 fillTop, glm::vec4 line = glm::vec4(0),
            float lineWidth = 0);
// A soft falloff outside the shape (and full inside unless hollow): shadows and halos.
Image glow(glm::ivec2 size, const Distance& d, glm::vec4 color, float sigma, bool hollow = false);
} // namespace Paint

} // namespace zq
