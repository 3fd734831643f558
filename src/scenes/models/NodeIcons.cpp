#include "scenes/models/NodeIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <vector>

#include "network/tables/NetNodeProperties.h"
#include "network/tables/NetNodeSettings.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Sprites.h"
#include "scenes/models/NodeModels.h"

namespace zq::NodeIcons {

namespace {

// Shown at 96 units, two pixels a unit, drawn at twice that and averaged down.
constexpr int kSide = 192;
constexpr int kSupersample = 2;
constexpr float kPixelsPerUnit = 2;
constexpr int kLevel = 3;
// The scene camera looks 29 degrees down; the picture turns the model a little to show two faces.
constexpr float kPitchDegrees = 29;
constexpr float kYawDegrees = -32;
// Flat shading: the light from the upper left in view space, the share of ambient light.
const glm::vec3 kLight = glm::normalize(glm::vec3(-0.55f, 0.75f, 0.45f));
constexpr float kAmbient = 0.42f;
// The lamps' glow: a blur of what they cover, added over the picture.
constexpr float kGlowSigma = 5;
constexpr float kGlowStrength = 0.9f;
// The wire picture: lines where the model's silhouette ends, where its faces fold by more than about 35 degrees
// and where one part stands in front of another, about a pixel wide where the picture is shown, in the soft line
// colour.
constexpr float kFoldCosine = 0.82f;
constexpr float kDepthStep = 0.06f; // model units
constexpr int kWireReach = 1;       // drawn pixels on each side of a seam
const glm::vec4 kWireColor{0xA9 / 255.f, 0xB4 / 255.f, 0xDE / 255.f, 0.85f};

struct Triangle {
    glm::vec3 a, b, c; // x, y in pixels of the drawn picture, z the depth (larger is nearer)
    glm::vec4 color;
    glm::vec3 normal;
    bool lamp;
};

struct Raster {
    int side;
    std::vector<glm::vec4> color;
    std::vector<float> depth;
    std::vector<float> lamp;
    std::vector<glm::vec3> normal;
    explicit Raster(int s)
        : side(s)
        , color(static_cast<size_t>(s) * s, glm::vec4(0))
        , depth(static_cast<size_t>(s) * s, -std::numeric_limits<float>::infinity())
        , lamp(static_cast<size_t>(s) * s, 0)
        , normal(static_cast<size_t>(s) * s, glm::vec3(0)) {}
    bool covered(size_t at) const { return depth[at] > -std::numeric_limits<float>::infinity(); }

    void draw(const Triangle& t) {
        const float minX = std::max(0.f, std::floor(std::min({t.a.x, t.b.x, t.c.x})));
        const float maxX = std::min(static_cast<float>(side - 1), std::ceil(std::max({t.a.x, t.b.x, t.c.x})));
        const float minY = std::max(0.f, std::floor(std::min({t.a.y, t.b.y, t.c.y})));
        const float maxY = std::min(static_cast<float>(side - 1), std::ceil(std::max({t.a.y, t.b.y, t.c.y})));
        const float area = (t.b.x - t.a.x) * (t.c.y - t.a.y) - (t.b.y - t.a.y) * (t.c.x - t.a.x);
        if (std::abs(area) < 1e-6f) return;
        for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY); ++y) {
            // Only the span of the row that the triangle may cover is tested: a fanned polygon's long thin
            // triangles would otherwise test the whole polygon's box each.
            const glm::ivec2 span = rowSpan(t, area, static_cast<float>(y) + 0.5f, minX, maxX);
            for (int x = span.x; x <= span.y; ++x) {
                const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                float w0 = (t.b.x - p.x) * (t.c.y - p.y) - (t.b.y - p.y) * (t.c.x - p.x);
                float w1 = (t.c.x - p.x) * (t.a.y - p.y) - (t.c.y - p.y) * (t.a.x - p.x);
                float w2 = area - w0 - w1;
                if (area < 0) w0 = -w0, w1 = -w1, w2 = -w2;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float z = (w0 * t.a.z + w1 * t.b.z + w2 * t.c.z) / std::abs(area);
                const size_t at = static_cast<size_t>(y) * side + x;
                if (z <= depth[at]) continue;
                depth[at] = z;
                color[at] = t.color;
                normal[at] = t.normal;
                lamp[at] = t.lamp ? 1.f : 0.f;
            }
        }
    }

private:
    // The pixels of row `py` (their centres' y) between minX and maxX that may lie inside the triangle, a pixel
    // wider on each side than the edges give, so that the exact test above decides as it would over the whole row.
    static glm::ivec2 rowSpan(const Triangle& t, float area, float py, float minX, float maxX) {
        float lo = minX, hi = maxX;
        const float sign = area < 0 ? -1.f : 1.f;
        // Each edge's function along the row: slope * x + offset, inside where sign * it >= 0.
        auto edge = [&](glm::vec3 p, glm::vec3 q, float offset) {
            const float slope = (p.y - q.y) * sign;
            offset *= sign;
            if (slope == 0) return;
            const float at = -offset / slope - 0.5f; // in pixel indices
            if (slope > 0)
                lo = std::max(lo, std::floor(at) - 1);
            else
                hi = std::min(hi, std::ceil(at) + 1);
        };
        const float k0 = t.b.x * (t.c.y - py) - (t.b.y - py) * t.c.x;
        const float k1 = t.c.x * (t.a.y - py) - (t.c.y - py) * t.a.x;
        edge(t.b, t.c, k0);
        edge(t.c, t.a, k1);
        edge(t.a, t.b, area - k0 - k1);
        return {static_cast<int>(lo), static_cast<int>(hi)};
    }
};

// A Gaussian blur of the square image; only the box around what is not zero, as wide as the blur reaches, can
// come out as anything else.
std::vector<float> blurred(const std::vector<float>& src, int side, float sigma) {
    const int radius = static_cast<int>(std::ceil(sigma * 3));
    glm::ivec2 lo(side), hi(-1);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (src[static_cast<size_t>(y) * side + x] != 0) {
                lo = glm::min(lo, glm::ivec2(x, y));
                hi = glm::max(hi, glm::ivec2(x, y));
            }
    if (hi.x < 0) return std::vector<float>(src.size(), 0);
    lo = glm::max(lo - radius, glm::ivec2(0));
    hi = glm::min(hi + radius, glm::ivec2(side - 1));
    std::vector<float> kernel(static_cast<size_t>(2 * radius + 1));
    float* centre = kernel.data() + radius; // centre[i] weighs the pixel i away
    float sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += centre[i] = std::exp(-0.5f * static_cast<float>(i * i) / (sigma * sigma));
    for (float& k : kernel)
        k /= sum;
    std::vector<float> tmp(src.size(), 0), out(src.size(), 0);
    for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x) {
            float v = 0;
            for (int i = -radius; i <= radius; ++i)
                if (int sx = x + i; sx >= 0 && sx < side) v += src[static_cast<size_t>(y) * side + sx] * centre[i];
            tmp[static_cast<size_t>(y) * side + x] = v;
        }
    for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x) {
            float v = 0;
            for (int i = -radius; i <= radius; ++i)
                if (int sy = y + i; sy >= 0 && sy < side) v += tmp[static_cast<size_t>(sy) * side + x] * centre[i];
            out[static_cast<size_t>(y) * side + x] = v;
        }
    return out;
}

// Whether the object and its parents up to the root are active (the root itself is kept inactive).
bool activeUnder(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* p = &o; p && p != &root; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}

// The model's triangles seen by the picture's camera, in view space (x right, y up, z toward the viewer).
std::vector<Triangle> viewTriangles(SceneObject& root) {
    const glm::mat4 view = glm::rotate(glm::mat4(1), glm::radians(kPitchDegrees), glm::vec3(1, 0, 0)) *
                           glm::rotate(glm::mat4(1), glm::radians(kYawDegrees), glm::vec3(0, 1, 0));
    std::vector<MeshRenderer*> renderers;
    root.getComponentsInChildren(renderers, true);
    std::vector<Triangle> out;
    for (MeshRenderer* r : renderers) {
        const auto& mesh = r->mesh();
        if (!mesh || !activeUnder(r->object(), root)) continue;
        const glm::mat4 toView = view * r->object().localToWorld();
        const auto& positions = mesh->positions();
        const auto& colors = mesh->colors();
        for (int s = 0; s < mesh->submeshCount(); ++s) {
            const auto& materials = r->sharedMaterials();
            if (materials.empty()) continue;
            const auto& material = materials[std::min(static_cast<size_t>(s), materials.size() - 1)];
            if (!material || material->blend() != MaterialBlend::Opaque) continue;
            const bool lamp = material->shader() == "Emissive";
            const bool lit = material->shader() == "Lit";
            const glm::vec4 base = material->color();
            const auto& indices = mesh->indices(s);
            for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                if (indices[i + 2] >= positions.size()) break;
                glm::vec3 v[3];
                glm::vec4 tint(1);
                for (int k = 0; k < 3; ++k) {
                    v[k] = glm::vec3(toView * glm::vec4(positions[indices[i + k]], 1));
                    if (indices[i + k] < colors.size()) tint = colors[indices[i + k]];
                }
                glm::vec3 n = glm::cross(v[1] - v[0], v[2] - v[0]);
                if (glm::length(n) < 1e-9f) continue;
                n = glm::normalize(n);
                if (n.z < 0) n = -n; // both sides face the viewer
                glm::vec3 rgb = glm::vec3(base) * glm::vec3(tint);
                if (lit) rgb *= kAmbient + (1 - kAmbient) * std::max(0.f, glm::dot(n, kLight)) + 0.12f * n.y;
                out.push_back({v[0], v[1], v[2], glm::vec4(glm::clamp(rgb, 0.f, 1.f), 1), n, lamp});
            }
        }
    }
    return out;
}

// Whether two neighbouring drawn pixels lie on either side of a line of the wire picture.
bool lineBetween(const Raster& r, size_t a, size_t b) {
    const bool ca = r.covered(a), cb = r.covered(b);
    if (ca != cb) return true;
    if (!ca) return false;
    return glm::dot(r.normal[a], r.normal[b]) < kFoldCosine || std::abs(r.depth[a] - r.depth[b]) > kDepthStep;
}

// The lines of the drawn model, averaged down to the picture's size.
Image wire(const Raster& r) {
    const int side = r.side;
    // A seam runs between a pixel and its right or upper neighbour where a line does.
    std::vector<uint8_t> seam(r.depth.size(), 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const size_t at = static_cast<size_t>(y) * side + x;
            seam[at] = (x + 1 < side && lineBetween(r, at, at + 1)) ||
                       (y + 1 < side && lineBetween(r, at, at + static_cast<size_t>(side)));
        }
    // Every pixel within reach of a seam is drawn: the square around each seam, spread along the rows, then
    // along the columns.
    std::vector<uint8_t> across(seam.size(), 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            for (int dx = std::max(-kWireReach, -x); dx <= std::min(kWireReach, side - 1 - x); ++dx)
                across[static_cast<size_t>(y) * side + x] |= seam[static_cast<size_t>(y) * side + x + dx];
    std::vector<float> line(r.depth.size(), 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            bool on = false;
            for (int dy = std::max(-kWireReach, -y); dy <= std::min(kWireReach, side - 1 - y) && !on; ++dy)
                on = across[static_cast<size_t>(y + dy) * side + x] != 0;
            line[static_cast<size_t>(y) * side + x] = on ? 1.f : 0.f;
        }
    Image img(kSide, kSide);
    const float samples = static_cast<float>(kSupersample * kSupersample);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            float cover = 0;
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx)
                    cover += line[static_cast<size_t>(y * kSupersample + sy) * side + x * kSupersample + sx];
            if (cover > 0)
                img.pixels[static_cast<size_t>(y) * kSide + x] =
                    glm::vec4(glm::vec3(kWireColor), kWireColor.a * cover / samples);
        }
    return img;
}

struct Pictures {
    Image solid, wire;
};

Pictures picture(NetNodeType type) {
    SceneObject& root = Engine::createObject("NodePicture");
    root.setActive(false);
    NodeModels::NeutralPlinth(&root);
    NodeModels::Build(type, kLevel, &root);
    std::vector<Triangle> tris = viewTriangles(root);
    root.destroy();

    const int side = kSide * kSupersample;
    Image img(kSide, kSide);
    if (tris.empty()) return {img, img};
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Triangle& t : tris)
        for (const glm::vec3& p : {t.a, t.b, t.c}) {
            lo = glm::min(lo, glm::vec2(p));
            hi = glm::max(hi, glm::vec2(p));
        }
    // Fitted into the picture with room for the glow, standing on its lower edge.
    const float margin = 0.06f * static_cast<float>(side);
    const float scale = (static_cast<float>(side) - 2 * margin) / std::max(hi.x - lo.x, hi.y - lo.y);
    const glm::vec2 offset{static_cast<float>(side) * 0.5f - (lo.x + hi.x) * 0.5f * scale, margin - lo.y * scale};
    Raster raster(side);
    for (Triangle& t : tris) {
        for (glm::vec3* p : {&t.a, &t.b, &t.c})
            *p = glm::vec3(glm::vec2(*p) * scale + offset, p->z);
        raster.draw(t);
    }

    std::vector<float> lamps(static_cast<size_t>(kSide) * kSide, 0);
    std::vector<glm::vec3> lampColor(lamps.size(), glm::vec3(0));
    const float samples = static_cast<float>(kSupersample * kSupersample);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            glm::vec3 premultiplied(0);
            float alpha = 0, lamp = 0;
            glm::vec3 lampRgb(0);
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const size_t at = static_cast<size_t>(y * kSupersample + sy) * side + x * kSupersample + sx;
                    const glm::vec4& c = raster.color[at];
                    premultiplied += glm::vec3(c) * c.a;
                    alpha += c.a;
                    lamp += raster.lamp[at];
                    lampRgb += glm::vec3(c) * raster.lamp[at];
                }
            const size_t at = static_cast<size_t>(y) * kSide + x;
            img.pixels[at] = alpha > 0 ? glm::vec4(premultiplied / alpha, alpha / samples) : glm::vec4(0);
            lamps[at] = lamp / samples;
            lampColor[at] = lamp > 0 ? lampRgb / lamp : glm::vec3(0);
        }

    // The glow: each lamp pixel's colour spread by a blur of the lamp mask, weighted per channel.
    std::vector<float> glow[3];
    for (int ch = 0; ch < 3; ++ch) {
        std::vector<float> channel(lamps.size());
        for (size_t i = 0; i < lamps.size(); ++i)
            channel[i] = lamps[i] * lampColor[i][ch];
        glow[ch] = blurred(channel, kSide, kGlowSigma);
    }
    for (size_t i = 0; i < img.pixels.size(); ++i) {
        glm::vec3 g{glow[0][i], glow[1][i], glow[2][i]};
        g *= kGlowStrength;
        const float ga = std::clamp(std::max({g.r, g.g, g.b}), 0.f, 1.f);
        glm::vec4& d = img.pixels[i];
        // Added light over the picture; where the picture is empty the glow itself gives the alpha.
        const glm::vec3 rgb = glm::vec3(d) * d.a + g;
        const float a = std::clamp(d.a + ga * (1 - d.a), 0.f, 1.f);
        d = a > 0 ? glm::vec4(glm::clamp(rgb / a, 0.f, 1.f), a) : glm::vec4(0);
    }
    return {std::move(img), wire(raster)};
}

} // namespace

std::string SpriteName(NetNodeType type) {
    return fmt::format("node_{}", static_cast<int>(type));
}

std::string WireSpriteName(const std::string& picture) {
    return picture + "_wire";
}

void Install() {
    for (int id = 0; id < kNetNodeTypesWithRecords; ++id) {
        const auto type = static_cast<NetNodeType>(id);
        if (!NodeModels::HasModel(type)) continue;
        const std::string name = SpriteName(type);
        // Drawn when a list first shows it, with its wire picture: a scene pays only for what it shows.
        auto draw = [type, name] {
            Pictures made = picture(type);
            Sprites::add(name, made.solid, kPixelsPerUnit);
            Sprites::add(WireSpriteName(name), made.wire, kPixelsPerUnit);
        };
        Sprites::addLater(name, draw);
        Sprites::addLater(WireSpriteName(name), draw);
        NetNodeProperties& props = NetNodeSettings::nodeProps(type);
        if (props.spriteName.empty()) props.spriteName = name;
    }
}

} // namespace zq::NodeIcons
