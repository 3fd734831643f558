/*
 * Packs images drawn on the CPU into atlas pages and finds them again by name, and provides the
 * distance functions and painters that make such images. add() reserves room on a page, uploads
 * the pixels and stores a frame; find() returns that frame, first running a drawing registered
 * with addLater() if one is waiting. All of this shares one registry without locking, so calls
 * must not overlap between threads. In Paint, a Distance describes a shape and shape() or glow()
 * samples it at pixel centres.
 */
#include "platform/ui/Sprites.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace zq {

namespace {

constexpr int kPageSize = 2048;
constexpr int kPadding = 2; // pixels between sprites; the edge pixels are repeated into it

// Sprites stand side by side on a shelf from shelfY up, as high as its tallest sprite; cursorX is
// the next free column.
struct Page {
    std::shared_ptr<Texture> texture;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;
};

struct Registry {
    std::vector<Page> pages;
    std::map<std::string, SpriteFrame> frames;
    std::map<std::string, std::function<void()>> later; // drawn when first looked up
};

Registry& registry() {
    // Created on first use, so sprites can be registered even while other static objects are being
    // initialised.
    static Registry r;
    return r;
}

// Rounded half up, as lround would for these non-negative values (exactly: the sum is exact in double), without
// its call for every channel of every pixel. The rounding check's case of a negative value or of a sum that rounds
// up cannot happen here.
uint8_t toByte(float v) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    return static_cast<uint8_t>(static_cast<double>(std::clamp(v, 0.f, 1.f) * 255.f) + 0.5);
}

// Finds room for w x h pixels (padding included) on some page.
std::pair<Page*, glm::ivec2> allocate(int w, int h) {
    auto& r = registry();
    // The size includes padding, so the largest image side is 2048 - 2 * 2 = 2044 pixels.
    if (w > kPageSize || h > kPageSize) throw std::invalid_argument("sprite larger than an atlas page");
    for (Page& p : r.pages) {
        // A full row closes the shelf and starts the next above it: after two sprites 1000 wide, a
        // third would end at 3000, past 2048. Closed shelves are not searched again.
        if (p.cursorX + w > kPageSize) {
            p.shelfY += p.shelfHeight;
            p.shelfHeight = 0;
            p.cursorX = 0;
        }
        if (p.shelfY + h <= kPageSize) {
            glm::ivec2 at{p.cursorX, p.shelfY};
            p.cursorX += w;
            p.shelfHeight = std::max(p.shelfHeight, h);
            return {&p, at};
        }
    }
    Page page;
    page.texture = Texture::create(kPageSize, kPageSize, Texture::Format::RGBA8);
    r.pages.push_back(page);
    // The pointer returned refers into the vector and holds only until another page is added.
    Page& p = r.pages.back();
    p.cursorX = w;
    p.shelfHeight = h;
    return {&p, {0, 0}};
}

} // namespace

void Sprites::add(const std::string& name, const Image& image, float pixelsPerUnit, glm::vec4 border) {
    if (image.width <= 0 || image.height <= 0) throw std::invalid_argument("empty sprite image: " + name);
    int w = image.width + 2 * kPadding, h = image.height + 2 * kPadding;
    // This may throw for an oversized image, before any frame has been stored or replaced.
    auto [page, at] = allocate(w, h);
    std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Clamping repeats the nearest edge pixel into the padding, so filtered sampling at the
        // border does not pick up a neighbouring sprite.
        int sy = std::clamp(y - kPadding, 0, image.height - 1);
        for (int x = 0; x < w; ++x) {
            int sx = std::clamp(x - kPadding, 0, image.width - 1);
            const glm::vec4& c = image.at(sx, sy);
            uint8_t* out = &bytes[(static_cast<size_t>(y) * w + x) * 4];
            out[0] = toByte(c.r);
            out[1] = toByte(c.g);
            out[2] = toByte(c.b);
            out[3] = toByte(c.a);
        }
    }
    page->texture->update(at.x, at.y, w, h, bytes.data());
    SpriteFrame f;
    f.texture = page->texture;
    float inv = 1.f / kPageSize;
    // The padding is left out of the uv: a sprite packed at x = 0 starts at 2 / 2048.
    f.uv = {(at.x + kPadding) * inv, (at.y + kPadding) * inv, image.width * inv, image.height * inv};
    // 128 pixels at 2 pixels per unit are 64 units wide; a border of 10 units is then 20 pixels,
    // or 20 / 2048 in uv.
    f.size = glm::vec2(image.width, image.height) / pixelsPerUnit;
    f.border = border;
    f.borderUv = border * pixelsPerUnit * inv;
    // Adding under a name in use replaces its frame; the old pixels keep their place on the page
    // until clear().
    registry().frames[name] = f;
    // A drawing still waiting under this name is dropped, as the sprite now exists.
    registry().later.erase(name);
}

void Sprites::addLater(const std::string& name, std::function<void()> draw) {
    auto& r = registry();
    // A second registration for a name that is still waiting replaces the first.
    if (!r.frames.contains(name)) r.later[name] = std::move(draw);
}

bool Sprites::alias(const std::string& name, const std::string& existing) {
    const SpriteFrame* f = find(existing);
    if (!f) return false;
    // The alias gets a copy, so adding a new image under the existing name later does not change
    // the alias.
    SpriteFrame copy = *f;
    registry().frames[name] = copy;
    return true;
}

const SpriteFrame* Sprites::find(const std::string& name) {
    auto& r = registry();
    auto it = r.frames.find(name);
    if (it != r.frames.end()) return &it->second;
    auto pending = r.later.find(name);
    if (pending == r.later.end()) return nullptr;
    // Taken out before it runs: a drawing that does not add its sprite is not tried again.
    std::function<void()> draw = std::move(pending->second);
    // Erasing first also means that a drawing which looks up its own name gets null instead of
    // starting itself again.
    r.later.erase(pending);
    draw();
    it = r.frames.find(name);
    return it == r.frames.end() ? nullptr : &it->second;
}

bool Sprites::has(const std::string& name) {
    return find(name) != nullptr;
}

std::vector<std::string> Sprites::names() {
    std::vector<std::string> out;
    for (auto& [n, f] : registry().frames)
        out.push_back(n);
    // Waiting sprites are listed without being drawn.
    for (auto& [n, draw] : registry().later)
        out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

void Sprites::clear() {
    registry().frames.clear();
    registry().later.clear();
    // Pointers from find() are invalid after this. A copied SpriteFrame still holds its page's
    // texture through the shared pointer.
    registry().pages.clear();
}

// Shapes.

Paint::Distance Paint::cutRect(glm::vec2 imageSize, glm::vec2 rectSize, glm::vec4 cuts) {
    glm::vec2 c = imageSize * 0.5f, h = rectSize * 0.5f;
    return [=](glm::vec2 p) {
        glm::vec2 q = p - c;
        float d = std::max(std::abs(q.x) - h.x, std::abs(q.y) - h.y);
        // A corner cut of length k removes the triangle beyond the line x' + y' = hx + hy - k, in the corner's
        // own orientation; its distance is measured along the diagonal.
        const float s = 0.70710678f;
        auto corner = [&](float sx, float sy, float k) {
            if (k <= 0) return;
            // For a 100 x 60 rectangle with a cut of 10 the line is x' + y' = 70: the old corner
            // (50, 30) lies about 7.07 outside and (50, 20) lies on it. Taking the maximum keeps
            // only points inside both the rectangle and the cut.
            d = std::max(d, (q.x * sx + q.y * sy - (h.x + h.y - k)) * s);
        };
        corner(-1, 1, cuts.x);
        corner(1, 1, cuts.y);
        corner(1, -1, cuts.z);
        corner(-1, -1, cuts.w);
        return d;
    };
}

Paint::Distance Paint::roundRect(glm::vec2 imageSize, glm::vec2 rectSize, float radius) {
    // The half size shrinks by the radius, and subtracting the radius from the distance grows it
    // back with round corners. The radius should not exceed half the shorter side, or this inner
    // rectangle turns negative.
    glm::vec2 c = imageSize * 0.5f, h = rectSize * 0.5f - glm::vec2(radius);
    return [=](glm::vec2 p) {
        glm::vec2 q = glm::abs(p - c) - h;
        return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.f) - radius;
    };
}

Paint::Distance Paint::circle(glm::vec2 imageSize, float radius) {
    glm::vec2 c = imageSize * 0.5f;
    return [=](glm::vec2 p) { return glm::length(p - c) - radius; };
}

Paint::Distance Paint::ring(glm::vec2 imageSize, float outerRadius, float innerRadius) {
    glm::vec2 c = imageSize * 0.5f;
    return [=](glm::vec2 p) {
        float r = glm::length(p - c);
        // Negative only between the circles: with radii 20 and 15, r = 18 gives -2 and r = 10
        // gives 5.
        return std::max(r - outerRadius, innerRadius - r);
    };
}

Image Paint::shape(glm::ivec2 size, const Distance& d, glm::vec4 fillBottom, glm::vec4 fillTop, glm::vec4 line,
                   float lineWidth) {
    Image img(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        float t = size.y > 1 ? static_cast<float>(y) / static_cast<float>(size.y - 1) : 0;
        glm::vec4 fill = fillBottom + (fillTop - fillBottom) * t;
        for (int x = 0; x < size.x; ++x) {
            float dist = d({x + 0.5f, y + 0.5f});
            // Coverage runs from 1 to 0 over one pixel across the edge, with one half exactly on
            // it.
            float outer = std::clamp(0.5f - dist, 0.f, 1.f);
            // The inner area is the same shape moved in by the line width, and the stroke is the
            // difference. With width 2, a distance of -1 is all stroke and -2 is half stroke, half
            // fill.
            float inner = lineWidth > 0 ? std::clamp(0.5f - (dist + lineWidth), 0.f, 1.f) : outer;
            float ringCover = outer - inner;
            glm::vec3 rgb = glm::vec3(fill) * fill.a * inner + glm::vec3(line) * line.a * ringCover;
            float a = fill.a * inner + line.a * ringCover;
            // The sums are weighted by alpha, so dividing gives straight colour again. Empty
            // pixels keep the fill colour at alpha 0, so that filtering does not darken the edge.
            img.at(x, y) = a > 0 ? glm::vec4(rgb / a, a) : glm::vec4(glm::vec3(fill), 0);
        }
    }
    return img;
}

Image Paint::glow(glm::ivec2 size, const Distance& d, glm::vec4 color, float sigma, bool hollow) {
    Image img(size.x, size.y);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            float dist = d({x + 0.5f, y + 0.5f});
            // A Gaussian falloff: about 0.61 at one sigma, 0.14 at two and 0.01 at three, so the
            // image needs roughly three sigma of margin to avoid a visible cut.
            float a = dist <= 0 ? (hollow ? 0.f : 1.f) : std::exp(-(dist * dist) / (2 * sigma * sigma));
            img.at(x, y) = glm::vec4(glm::vec3(color), color.a * a);
        }
    return img;
}

} // namespace zq
