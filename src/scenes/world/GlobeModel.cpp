/*
 * Turns the outlines in GlobeMap into the meshes and textures of a globe. Areas are rasterised
 * into a grid of owner numbers; the grid shows which owners touch, that decides their tints, and
 * the tints become the texture wrapped round the sphere. Borders and coasts are separate strips of
 * quads floating just above it. buildGlobe joins these with a halo and, on request, colliders for
 * picking, while buildCountryHighlight uses the same rasteriser, sphere and strips for a single
 * country. The map and halo textures are made at first use and then shared by later globes.
 */
#include "scenes/world/GlobeModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "core/util/MyMath.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "scenes/theme/Theme.h"
#include "world/GlobeCountryCollider.h"
#include "world/GlobeMap.h"
#include "world/Globe_Country.h"

namespace zq {

namespace {

using Theme::rgb;

// The map texture: equirectangular, longitude -180 at the left, latitude -90 at the bottom row.
constexpr int mapWidth = 2048, mapHeight = 1024;
// Both directions step by 2.5 degrees: 360 / 144 and 180 / 72.
constexpr int sphereColumns = 144, sphereRows = 72;
constexpr glm::vec4 seaColor = rgb(0x0E1540);
// Land tints, given so that neighbouring countries differ wherever four suffice.
constexpr glm::vec4 landTints[] = {Theme::Palette::kLand, rgb(0x5668C2), rgb(0x37468F), rgb(0x4C5FB8)};
// Besides sizing the tally of used tints, this count serves in tintsOf as the mark for "no tint
// yet", being one past the last valid index.
constexpr size_t tintCount = std::size(landTints);
constexpr glm::vec4 borderColor = rgb(0x8D9BE6), coastColor = rgb(0xA9B8FF);
// Line half-widths in globe units, and how far above the surface they float (globe radii).
constexpr float coastHalfWidth = 0.022f, borderHalfWidth = 0.012f, lineLift = 1.002f;
constexpr float coastGlow = 0.8f, borderGlow = 0.35f;
// The halo: a camera-facing quad of this many globe radii, glowing from the rim outwards.
constexpr float haloExtent = 1.32f;
constexpr int haloPixels = 512;
constexpr glm::vec4 haloColor = Theme::Palette::kAccent;
// A highlighted country: its land under a veil of the player's colour, drawn at a quarter of the map's pixels, and
// its outline a little wider than a coast.
constexpr glm::vec4 highlightFill = rgb(0x00C886, 0.55f); // the attacker's green
constexpr glm::vec4 highlightLine = Theme::Palette::kAttackerLight;
// Must divide both map sides evenly. With 2 the veil is 1024 by 512.
constexpr int highlightShrink = 2;
// The lift of the veil must stay between the surface at 1 and the lines at lineLift, 1.002, so
// that it covers the land but not the borders.
constexpr float highlightHalfWidth = 0.03f, highlightGlow = 1.f, highlightLift = 1.001f;

using Pixels = std::vector<uint8_t>;

// Columns wrap round the date line, so x = -1 writes column 2047 and x = 2048 writes column 0.
// Rows do not wrap: anything beyond a pole is dropped.
void put(Pixels& p, int x, int y, glm::vec4 c) {
    x = ((x % mapWidth) + mapWidth) % mapWidth;
    if (y < 0 || y >= mapHeight) return;
    const size_t i = (static_cast<size_t>(y) * mapWidth + static_cast<size_t>(x)) * 4;
    for (int k = 0; k < 4; ++k)
        p[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::clamp(c[k], 0.f, 1.f) * 255);
}

// Gives fractional pixel coordinates: longitude 0, latitude 0 becomes (1024, 512). Longitude 180
// gives 2048, one past the last column, which is why writers wrap x.
glm::vec2 toPixel(glm::vec2 lonLat) {
    return {(lonLat.x + 180) / 360 * mapWidth, (lonLat.y + 90) / 180 * mapHeight};
}

// Fills an area by the even-odd rule, sampling at pixel centres: marks its pixels with `owner`.
void fillArea(std::vector<int>& owners, const GlobeMap::Area& area, int owner) {
    const glm::vec2 lo = toPixel(area.boundsMin), hi = toPixel(area.boundsMax);
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y))),
              y1 = std::min(mapHeight - 1, static_cast<int>(hi.y));
    // One list of crossing points for each row the area can touch. The clamp to 0 covers bounds
    // that lie wholly off the map, where y1 is below y0 and nothing is filled.
    std::vector<std::vector<float>> rows(static_cast<size_t>(std::max(0, y1 - y0 + 1)));
    for (const auto& ring : area.rings)
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            // Starting j at the last point closes the ring, so the data need not repeat its first
            // point. For an empty ring the wrapped j is never read.
            const glm::vec2 a = toPixel(ring[j]), b = toPixel(ring[i]);
            // A level edge crosses no row of centres, and the interpolation below would divide by
            // zero.
            if (a.y == b.y) continue;
            const float ya = std::min(a.y, b.y), yb = std::max(a.y, b.y);
            for (int y = std::max(y0, static_cast<int>(std::ceil(ya - 0.5f))); y <= y1; ++y) {
                const float cy = static_cast<float>(y) + 0.5f;
                // The span is closed below and open above, so a corner shared by two edges is not
                // counted twice as the outline passes through it. An edge from y 10.5 to 12.5
                // crosses rows 10 and 11; row 12, centred on 12.5, is left to the next edge.
                // Without this the crossings could not be paired.
                if (cy < ya || cy >= yb) {
                    if (cy >= yb) break;
                    continue;
                }
                rows[static_cast<size_t>(y - y0)].push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        }
    for (size_t r = 0; r < rows.size(); ++r) {
        auto& xs = rows[r];
        // Sorted crossings pair up as entry and exit, and the gaps between pairs are holes or
        // outside. Crossings at 10.2, 20.7, 30 and 40 fill columns 10 to 20 and 30 to 39. Columns
        // wrap, so an area running past longitude 180 continues at the left edge, and a later area
        // overwrites an earlier one.
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5f)); static_cast<float>(x) + 0.5f < xs[i + 1]; ++x)
                owners[static_cast<size_t>(y0 + static_cast<int>(r)) * mapWidth +
                       static_cast<size_t>(((x % mapWidth) + mapWidth) % mapWidth)] = owner;
    }
}

// Colours the countries of the map greedily, most neighbours first: each takes the first tint that no coloured
// neighbour has, or the tint fewest of them share. Owners are 1-based; 0 is the sea.
std::vector<size_t> tintsOf(const std::vector<int>& owners, int ownerCount) {
    // Indexed by owner number, so entry 0, the sea, stays empty.
    std::vector<std::vector<int>> neighbours(static_cast<size_t>(ownerCount) + 1);
    // Records the pair on both sides, which lets the scan below look just right and up from each
    // pixel. The same pair is met at many pixels, so the lists are full of repeats until they are
    // cleaned.
    const auto touch = [&](int a, int b) {
        if (a == 0 || b == 0 || a == b) return;
        neighbours[static_cast<size_t>(a)].push_back(b);
        neighbours[static_cast<size_t>(b)].push_back(a);
    };
    for (int y = 0; y < mapHeight; ++y)
        for (int x = 0; x < mapWidth; ++x) {
            const size_t i = static_cast<size_t>(y) * mapWidth + static_cast<size_t>(x);
            // The right-hand neighbour of column 2047 is column 0, so lands that meet at the date
            // line count as neighbours. Rows have no such wrap.
            touch(owners[i], owners[static_cast<size_t>(y) * mapWidth + static_cast<size_t>((x + 1) % mapWidth)]);
            if (y + 1 < mapHeight) touch(owners[i], owners[i + mapWidth]);
        }
    std::vector<int> order;
    for (int o = 1; o <= ownerCount; ++o) {
        auto& n = neighbours[static_cast<size_t>(o)];
        // std::unique removes only adjacent repeats, so the sort has to come first. The list sizes
        // then count distinct neighbours, which the ordering below relies on.
        std::sort(n.begin(), n.end());
        n.erase(std::unique(n.begin(), n.end()), n.end());
        order.push_back(o);
    }
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const size_t na = neighbours[static_cast<size_t>(a)].size(), nb = neighbours[static_cast<size_t>(b)].size();
        // Ties go to the lower number, which keeps the tints the same from run to run.
        return na != nb ? na > nb : a < b;
    });
    constexpr size_t unset = tintCount;
    std::vector<size_t> tints(static_cast<size_t>(ownerCount) + 1, unset);
    for (int o : order) {
        std::array<int, tintCount> used{};
        for (int n : neighbours[static_cast<size_t>(o)])
            if (const size_t t = tints[static_cast<size_t>(n)]; t != unset) ++used[t];
        // min_element returns the first minimum, so a tally of {1, 0, 2, 0} gives tint 1. With {1,
        // 1, 2, 1} no tint is free and tint 0 is shared with one neighbour.
        tints[static_cast<size_t>(o)] = static_cast<size_t>(std::min_element(used.begin(), used.end()) - used.begin());
    }
    return tints;
}

// The steps depend on each other: sea first, then all areas into the owner grid, then tints, which
// need the complete grid, then land painted over the sea.
const std::shared_ptr<Texture>& mapTexture() {
    static std::shared_ptr<Texture> texture;
    if (texture) return texture;
    Pixels p(static_cast<size_t>(mapWidth) * mapHeight * 4);
    for (int y = 0; y < mapHeight; ++y)
        for (int x = 0; x < mapWidth; ++x) {
            // The sea darkens toward the poles.
            const float lat = (static_cast<float>(y) / mapHeight - 0.5f) * 2;
            // The darkening grows with the square of the latitude: none at the equator, about 9%
            // halfway to a pole and 35% at the pole.
            put(p, x, y, glm::mix(seaColor, Theme::Palette::kVoid, 0.35f * lat * lat));
        }
    // One owner per country of the table, and one for each piece of land that belongs to none.
    std::vector<int> owners(static_cast<size_t>(mapWidth) * mapHeight, 0);
    std::map<int, int> ownerOfCountry;
    int ownerCount = 0;
    for (const auto& area : GlobeMap::areas()) {
        // Indexing the map inserts 0 for a country not met before, which here means "no number
        // yet"; real numbers start at 1. Areas of country 7, of none, and of country 7 again get
        // owners 1, 2 and 1, so all parts of a country share one tint.
        int owner = area.countryId > 0 ? ownerOfCountry[area.countryId] : 0;
        if (owner == 0) owner = ++ownerCount;
        if (area.countryId > 0) ownerOfCountry[area.countryId] = owner;
        fillArea(owners, area, owner);
    }
    const std::vector<size_t> tints = tintsOf(owners, ownerCount);
    for (int y = 0; y < mapHeight; ++y)
        for (int x = 0; x < mapWidth; ++x)
            if (const int o = owners[static_cast<size_t>(y) * mapWidth + static_cast<size_t>(x)]; o != 0)
                put(p, x, y, landTints[tints[static_cast<size_t>(o)]]);
    texture = Texture::create(mapWidth, mapHeight, Texture::Format::RGBA8, p.data());
    // Filtering at the left and right edges then blends with the opposite side, with no seam at
    // the date line.
    texture->setWrap(Texture::Wrap::Repeat);
    return texture;
}

// Each row has one vertex more than it has cells. The first and last share a place but have u 0
// and 1; with a single vertex the last cells would run the whole map backwards.
std::shared_ptr<Mesh> sphereMesh(float radius) {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    for (int row = 0; row <= sphereRows; ++row)
        for (int col = 0; col <= sphereColumns; ++col) {
            const glm::vec2 uv(static_cast<float>(col) / sphereColumns, static_cast<float>(row) / sphereRows);
            // The inverse of toPixel's mapping. Change one without the other and the land slides
            // away from its coasts and colliders.
            const glm::vec2 lonLat(uv.x * 360 - 180, uv.y * 180 - 90);
            const glm::vec3 p = MyMath::PolarTo3DCoords(lonLat, radius);
            positions.push_back(p);
            normals.push_back(glm::normalize(p));
            uvs.push_back(uv);
        }
    std::vector<uint32_t> indices;
    // The stride is 145, so row 1 starts at vertex 145.
    const auto at = [](int row, int col) { return static_cast<uint32_t>(row * (sphereColumns + 1) + col); };
    for (int row = 0; row < sphereRows; ++row)
        for (int col = 0; col < sphereColumns; ++col) {
            // Seen from outside, east runs right and north up; faces wind clockwise from the front.
            const uint32_t bl = at(row, col), br = at(row, col + 1), tl = at(row + 1, col), tr = at(row + 1, col + 1);
            // In the rows at the poles, one of a cell's two triangles shrinks to nothing.
            indices.insert(indices.end(), {tl, tr, br, tl, br, bl});
        }
    auto mesh = Mesh::create("globe");
    mesh->setPositions(std::move(positions));
    mesh->setNormals(std::move(normals));
    mesh->setUvs(std::move(uvs));
    mesh->setIndices(std::move(indices));
    return mesh;
}

// Appends one flat quad per segment, with no joins at the corners. Widths are in globe units, so
// lines grow on screen as the camera comes nearer.
void addLines(std::vector<glm::vec3>& positions, std::vector<glm::vec4>& colors, std::vector<uint32_t>& indices,
              const std::vector<std::vector<glm::vec2>>& lines, float radius, float halfWidth, glm::vec4 color) {
    for (const auto& line : lines)
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const glm::vec3 a = MyMath::PolarTo3DCoords(line[i], radius * lineLift);
            const glm::vec3 b = MyMath::PolarTo3DCoords(line[i + 1], radius * lineLift);
            const glm::vec3 along = b - a;
            // Drops segments shorter than about 0.0001 units, whose direction cannot be normalised
            // reliably.
            if (glm::dot(along, along) < 1e-8f) continue;
            // The cross product of the outward direction and the segment lies along the surface,
            // at right angles to the line, so the strip lies flat on the globe.
            const glm::vec3 side = glm::normalize(glm::cross(glm::normalize(a + b), along)) * halfWidth;
            // Must be read before the vertices are appended, as the indices count from it.
            const auto first = static_cast<uint32_t>(positions.size());
            positions.insert(positions.end(), {a - side, a + side, b + side, b - side});
            colors.insert(colors.end(), 4, color);
            indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
}

SceneObject& lineMesh(SceneObject& globe, const std::string& name, const std::vector<std::vector<glm::vec2>>& lines,
                      float radius, float halfWidth, glm::vec4 color, float glow) {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec4> colors;
    std::vector<uint32_t> indices;
    // Sized once: the borders and coasts grown by doubling would leave blocks of every size behind in the heap.
    size_t segments = 0;
    // An empty line needs the test, since size() - 1 would wrap to a huge number. Ten points give
    // 9 segments, hence 36 vertices and 54 indices; the total is an upper bound, because addLines
    // may skip some.
    for (const auto& line : lines)
        segments += line.empty() ? 0 : line.size() - 1;
    positions.reserve(segments * 4);
    colors.reserve(segments * 4);
    indices.reserve(segments * 6);
    addLines(positions, colors, indices, lines, radius, halfWidth, color);
    auto mesh = Mesh::create(name);
    mesh->setPositions(std::move(positions));
    // The line's colour is carried by its vertices; the material adds just the glow.
    mesh->setColors(std::move(colors));
    mesh->setIndices(std::move(indices));
    auto material = Material::create("Unlit", name);
    material->setDoubleSided(true);
    material->setFloat("_Glow", glow);
    SceneObject& o = Engine::createObject(name, &globe);
    o.addComponent<MeshRenderer>(mesh, material);
    return o;
}

const std::shared_ptr<Texture>& haloTexture() {
    static std::shared_ptr<Texture> texture;
    if (texture) return texture;
    std::vector<uint8_t> p(static_cast<size_t>(haloPixels) * haloPixels * 4);
    for (int y = 0; y < haloPixels; ++y)
        for (int x = 0; x < haloPixels; ++x) {
            // Runs from -1 to 1 across the quad, taken at texel centres. After scaling, the middle
            // of a side is 1.32 radii out and a corner about 1.87.
            const glm::vec2 d = (glm::vec2(x, y) + 0.5f) / static_cast<float>(haloPixels) * 2.f - 1.f;
            // Distance from the centre in globe radii.
            const float r = glm::length(d) * haloExtent;
            // Both formulas below give 0.85 at the rim, so they meet without a step. Outside, the
            // glow is about 0.30 at 1.1 radii and, by the middle of the quad's sides, too faint to
            // reach 1 of 255, so the square's edge does not show.
            const float outside = r - 1;
            // The globe hides the inner part, but not while it is hidden itself: there the rim fades inwards
            // within a few texels instead of stepping, which would show every texel along the circle.
            const float a = r < 1 ? std::max(0.25f * std::pow(r, 8.f), 0.85f * std::exp(-outside * outside / 0.0016f))
                                  : std::exp(-outside * outside / 0.010f) * 0.65f + std::exp(-outside / 0.08f) * 0.2f;
            const size_t i = (static_cast<size_t>(y) * haloPixels + static_cast<size_t>(x)) * 4;
            // The texture is plain white and its shape is in the alpha; the colour comes from the
            // material.
            p[i] = p[i + 1] = p[i + 2] = 255;
            p[i + 3] = static_cast<uint8_t>(std::clamp(a, 0.f, 1.f) * 255);
        }
    texture = Texture::create(haloPixels, haloPixels, Texture::Format::RGBA8, p.data());
    return texture;
}

} // namespace

SceneObject& buildGlobe(const GlobeOptions& options) {
    SceneObject& globe = Engine::createObject("Globe");
    auto material = Material::create("Lit", "globe");
    material->setTexture(mapTexture());
    globe.addComponent<MeshRenderer>(sphereMesh(options.radius), material);
    lineMesh(globe, "Borders", GlobeMap::borders(), options.radius, borderHalfWidth, borderColor, borderGlow);
    lineMesh(globe, "Coasts", GlobeMap::coasts(), options.radius, coastHalfWidth, coastColor, coastGlow);

    // The halo stands at the centre, turned to the camera; the globe hides its inner part.
    SceneObject& halo = Engine::createObject("Halo", options.cameraRig ? options.cameraRig : &globe);
    auto quad = Mesh::create("halo");
    // For a radius of 8.875 the quad reaches 11.715 from the centre. It must use the same
    // haloExtent as the texture, or the bright ring would miss the globe's rim.
    const float e = options.radius * haloExtent;
    quad->setPositions({{-e, -e, 0}, {-e, e, 0}, {e, e, 0}, {e, -e, 0}});
    quad->setUvs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    quad->setIndices({0, 1, 2, 0, 2, 3});
    auto haloMaterial = Material::create("Unlit", "halo");
    haloMaterial->setTexture(haloTexture());
    haloMaterial->setColor(haloColor);
    haloMaterial->setBlend(MaterialBlend::Additive);
    haloMaterial->setDoubleSided(true);
    haloMaterial->setFloat("_Glow", 0.3f);
    halo.addComponent<MeshRenderer>(quad, haloMaterial);

    if (options.pickableCountries) {
        SceneObject& countries = Engine::createObject("Countries", &globe);
        for (const auto& area : GlobeMap::areas()) {
            // Land that belongs to no country is drawn but gets no object, so it cannot be picked.
            if (area.countryId <= 0) continue;
            SceneObject& o = Engine::createObject("Country" + std::to_string(area.countryId), &countries);
            auto& country = o.addComponent<Globe_Country>();
            country.countryServerId = area.countryId;
            // Looked up with find, so an id without a name leaves countryName at its default and
            // adds nothing to the table.
            auto it = Globe_Country::idToCountryName().find(area.countryId);
            if (it != Globe_Country::idToCountryName().end()) country.countryName = it->second;
            o.addComponent<GlobeCountryCollider>(area.countryId, options.radius);
        }
    }
    return globe;
}

// Pass the radius the globe was built with. Each call makes a new child with its own texture and
// meshes, so the caller must dispose of the previous highlight. An id that matches no area gives a
// clear veil and an empty outline.
SceneObject& buildCountryHighlight(SceneObject& globe, float radius, int countryId) {
    SceneObject& o = Engine::createObject("CountryHighlight", &globe);
    std::vector<int> owners(static_cast<size_t>(mapWidth) * mapHeight, 0);
    std::vector<std::vector<glm::vec2>> outline;
    for (const auto& area : GlobeMap::areas())
        if (area.countryId == countryId) {
            fillArea(owners, area, 1);
            for (const auto& ring : area.rings) {
                outline.push_back(ring);
                // fillArea closes a ring by itself, but addLines joins just consecutive points, so
                // the first point is repeated to draw the closing side.
                if (!ring.empty()) outline.back().push_back(ring.front());
            }
        }
    // A pixel of the veil is lit where any of the map's pixels under it is the country's.
    constexpr int w = mapWidth / highlightShrink, h = mapHeight / highlightShrink;
    Pixels p(static_cast<size_t>(w) * h * 4, 0);
    // Has the veil's own colour with zero alpha, so filtering at the edge fades it out without a
    // dark fringe.
    const glm::vec4 clear{glm::vec3(highlightFill), 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool lit = false;
            // Veil pixel (10, 20) looks at map columns 20 and 21 in rows 40 and 41, so narrow land
            // is not lost in the shrinking.
            for (int dy = 0; dy < highlightShrink && !lit; ++dy)
                for (int dx = 0; dx < highlightShrink && !lit; ++dx)
                    lit = owners[static_cast<size_t>(y * highlightShrink + dy) * mapWidth +
                                 static_cast<size_t>(x * highlightShrink + dx)] != 0;
            const glm::vec4 c = lit ? highlightFill : clear;
            const size_t i = (static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4;
            for (int k = 0; k < 4; ++k)
                p[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::clamp(c[k], 0.f, 1.f) * 255);
        }
    auto texture = Texture::create(w, h, Texture::Format::RGBA8, p.data());
    texture->setWrap(Texture::Wrap::Repeat);
    auto material = Material::create("Unlit", "countryHighlight");
    material->setTexture(texture);
    material->setBlend(MaterialBlend::Transparent);
    o.addComponent<MeshRenderer>(sphereMesh(radius * highlightLift), material);
    // Takes the plain radius because addLines applies lineLift itself, which puts the outline
    // above the veil.
    lineMesh(o, "Outline", outline, radius, highlightHalfWidth, highlightLine, highlightGlow);
    return o;
}

} // namespace zq
