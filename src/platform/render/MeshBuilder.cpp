/*
 * Builds meshes from simple solids, outlines and single polygons. Each shape computes its corners
 * in local space, usually turns them outward with orient(), and hands them to face(), which
 * applies the top matrix of stack_ and appends vertices and triangles to the current submesh.
 * Transform, colour and submesh are running state: they affect shapes added afterwards, not those
 * already stored. build() finally joins the parts of all submeshes into one Mesh and leaves the
 * builder unchanged.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

namespace zq {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kGolden = 1.61803398875f;

glm::vec3 centroid(std::span<const glm::vec3> poly) {
    glm::vec3 c(0);
    for (auto& p : poly)
        c += p;
    // The polygon must not be empty, as its size is the divisor.
    return c / float(poly.size());
}

// Point on a circle of the xz plane; angle 0 lies towards -z, and angles grow clockwise seen from above.
glm::vec3 onCircle(float radius, float angle, float y) {
    // Angle 0 gives (0, y, -radius) and a quarter turn gives (radius, y, 0).
    return {radius * std::sin(angle), y, -radius * std::cos(angle)};
}

float polygonArea(std::span<const glm::vec2> p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 &u = p[i], &v = p[(i + 1) % p.size()];
        // Shoelace formula: the sum is twice the signed area, positive for counter-clockwise
        // order. The unit square (0,0), (1,0), (1,1), (0,1) sums to 2 and yields 1. extrude() uses
        // only the sign.
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

bool insideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    auto side = [](glm::vec2 o, glm::vec2 u, glm::vec2 v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    // Holds for a counter-clockwise triangle only. Points on an edge count as inside, so
    // triangulate() refuses an ear that another corner merely touches.
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Ear clipping of a counter-clockwise simple polygon into triangles (indices into it, counter-clockwise).
std::vector<std::array<size_t, 3>> triangulate(std::span<const glm::vec2> poly) {
    std::vector<std::array<size_t, 3>> out;
    // Corners not yet cut off, as indices into poly. Erasing from this list keeps the remaining
    // outline in order.
    std::vector<size_t> left(poly.size());
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = i;
    size_t guard = 0;
    while (left.size() > 3 && guard++ < poly.size() * poly.size()) {
        bool cut = false;
        for (size_t i = 0; i < left.size(); ++i) {
            // The modulo wraps both neighbours around the ends; adding the size before subtracting
            // 1 keeps the unsigned index from going below zero at i = 0.
            size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
            glm::vec2 a = poly[ia], b = poly[ib], c = poly[ic];
            // Twice the signed area of the corner's triangle. Zero is skipped as well, so a
            // straight corner is not cut as an ear.
            if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) continue; // reflex corner
            bool empty = true;
            for (size_t j : left)
                if (j != ia && j != ib && j != ic && insideTriangle(poly[j], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.push_back({ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
            // The list has just changed, so the search starts again from its first corner.
            break;
        }
        if (!cut) break; // degenerate outline: what is left stays open rather than looping
    }
    if (left.size() == 3) out.push_back({left[0], left[1], left[2]});
    return out;
}

} // namespace

MeshBuilder::MeshBuilder() = default;

MeshBuilder& MeshBuilder::reserve(size_t vertices, size_t indices) {
    // Only the current submesh gets the room, on top of what it already holds.
    Part& part = submeshes_[static_cast<size_t>(current_)];
    part.vertices.reserve(part.vertices.size() + vertices);
    part.indices.reserve(part.indices.size() + indices);
    return *this;
}

MeshBuilder& MeshBuilder::submesh(int index) {
    if (index < 0) throw std::out_of_range("no submesh " + std::to_string(index));
    // Indices skipped over become empty submeshes, which build() keeps so that the numbering stays
    // as the caller chose it.
    if (static_cast<size_t>(index) >= submeshes_.size()) submeshes_.resize(static_cast<size_t>(index) + 1);
    current_ = index;
    return *this;
}

MeshBuilder& MeshBuilder::color(glm::vec4 vertexColor) {
    color_ = vertexColor;
    return *this;
}

MeshBuilder& MeshBuilder::push(const glm::mat4& transform) {
    // The new matrix includes its parent, so face() needs only the top of the stack. Until the
    // matching pop(), translate(), rotate() and scale() change this copy and leave the parent
    // alone.
    stack_.push_back(stack_.back() * transform);
    return *this;
}

MeshBuilder& MeshBuilder::pop() {
    // The bottom matrix is never removed, since other methods read stack_.back() unchecked; a
    // surplus pop() does nothing.
    if (stack_.size() > 1) stack_.pop_back();
    return *this;
}

MeshBuilder& MeshBuilder::translate(glm::vec3 offset) {
    // Multiplied on the right, so the call made last acts on the points first. After translate by
    // (1, 0, 0) and scale by 2, a point at x = 1 lands at 1 * 2 + 1 = 3.
    stack_.back() = glm::translate(stack_.back(), offset);
    return *this;
}

MeshBuilder& MeshBuilder::rotate(float degrees, glm::vec3 axis) {
    stack_.back() = glm::rotate(stack_.back(), glm::radians(degrees), axis);
    return *this;
}

MeshBuilder& MeshBuilder::scale(glm::vec3 factors) {
    stack_.back() = glm::scale(stack_.back(), factors);
    return *this;
}

// A convex polygon, front (clockwise) side out; fanned into triangles in the current transform.
void MeshBuilder::face(std::span<const glm::vec3> poly, std::span<const glm::vec2> uvs) {
    // Shapes may pass polygons that have shrunk to fewer than three corners, such as the sides of
    // a cylinder with both radii 0.
    if (poly.size() < 3) return;
    const glm::mat4& m = stack_.back();
    std::vector<glm::vec3> world(poly.size());
    for (size_t i = 0; i < poly.size(); ++i)
        world[i] = glm::vec3(m * glm::vec4(poly[i], 1));
    glm::vec3 n(0);
    // Summing over the whole fan keeps the normal usable when some of its triangles have no area,
    // as where two corners coincide at the centre of a ring with inner radius 0. Working on
    // transformed corners makes it right under uneven scaling too, without an inverse transpose.
    for (size_t i = 1; i + 1 < world.size(); ++i)
        n += glm::cross(world[i] - world[0], world[i + 1] - world[0]);
    // A polygon without area has no direction to normalize and is dropped.
    if (glm::length(n) < 1e-12f) return;
    n = glm::normalize(n);
    // A mirroring transform, such as a scale by (-1, 1, 1), reverses the winding and makes the
    // computed normal point inward. Both the normal and the triangle order are flipped below to
    // face outward again.
    bool mirrored = glm::determinant(glm::mat3(m)) < 0;
    // The face's corners are shared by its triangles; faces share nothing, so each keeps its own normal.
    Part& out = submeshes_[static_cast<size_t>(current_)];
    // Indices count from the start of this submesh's own vertices; build() shifts them to their
    // place in the joined mesh.
    auto base = static_cast<uint32_t>(out.vertices.size());
    for (size_t k = 0; k < world.size(); ++k)
        out.vertices.push_back({world[k], mirrored ? -n : n, k < uvs.size() ? uvs[k] : glm::vec2(0), color_});
    for (uint32_t i = 1; i + 1 < world.size(); ++i) {
        if (mirrored)
            out.indices.insert(out.indices.end(), {base, base + i + 1, base + i});
        else
            out.indices.insert(out.indices.end(), {base, base + i, base + i + 1});
    }
}

namespace {
// Reverses a polygon whose winding faces away from `outward`.
void orient(std::vector<glm::vec3>& poly, glm::vec3 outward) {
    glm::vec3 n(0);
    for (size_t i = 1; i + 1 < poly.size(); ++i)
        n += glm::cross(poly[i] - poly[0], poly[i + 1] - poly[0]);
    // Only the sign matters, so outward need not have unit length, but it must be in the same
    // local space as the polygon. This lets the shapes list corners in either direction.
    if (glm::dot(n, outward) < 0) std::reverse(poly.begin(), poly.end());
}
} // namespace

MeshBuilder& MeshBuilder::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 p[3] = {a, b, c};
    face(p);
    return *this;
}

MeshBuilder& MeshBuilder::quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    const glm::vec3 p[4] = {a, b, c, d};
    const glm::vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    face(p, uv);
    return *this;
}

MeshBuilder& MeshBuilder::box(glm::vec3 size, bool bottom) {
    glm::vec3 h = size * 0.5f;
    // Two faces per axis. With axis = 1 and sign = 1, n is +y while u and v span z and x; the box
    // is centred on the origin.
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.f, 1.f}) {
            if (axis == 1 && sign < 0 && !bottom) continue;
            glm::vec3 n(0);
            n[axis] = sign;
            glm::vec3 u(0), v(0);
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            glm::vec3 c = n * h;
            glm::vec3 du = u * h, dv = v * h;
            std::vector<glm::vec3> poly = {c - du - dv, c - du + dv, c + du + dv, c + du - dv};
            orient(poly, n);
            const glm::vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            face(poly, uv);
        }
    return *this;
}

MeshBuilder& MeshBuilder::cylinder(float bottomRadius, float topRadius, float height, int sides, bool caps) {
    // Fewer than three sides enclose nothing.
    sides = std::max(sides, 3);
    // The half step puts flat sides, not edges, towards the axes when there are 4 sides: corners
    // lie at 45, 135, 225 and 315 degrees, and the first side faces +x. Sides and caps must share
    // this function for their edges to meet.
    auto angle = [&](int i) { return 2 * kPi * (float(i) + 0.5f) / float(sides); };
    for (int i = 0; i < sides; ++i) {
        float a0 = angle(i), a1 = angle(i + 1);
        std::vector<glm::vec3> poly = {onCircle(bottomRadius, a0, 0), onCircle(bottomRadius, a1, 0)};
        if (topRadius > 0) {
            poly.push_back(onCircle(topRadius, a1, height));
            poly.push_back(onCircle(topRadius, a0, height));
        } else {
            // A cone's sides meet in one point, so the side becomes a triangle.
            poly.push_back({0, height, 0});
        }
        // With no bottom radius the two bottom corners coincide; one is removed to leave a
        // triangle.
        if (bottomRadius <= 0) poly.erase(poly.begin());
        // The middle angle of the side gives its outward direction; the slope of a cone does not
        // matter, as only the sign is used.
        orient(poly, onCircle(1, (a0 + a1) * 0.5f, 0));
        face(poly);
    }
    if (caps) {
        for (int end = 0; end < 2; ++end) {
            float r = end ? topRadius : bottomRadius;
            if (r <= 0) continue;
            std::vector<glm::vec3> poly;
            poly.reserve(static_cast<size_t>(sides));
            for (int i = 0; i < sides; ++i)
                poly.push_back(onCircle(r, angle(i), end ? height : 0));
            orient(poly, {0, end ? 1 : -1, 0});
            face(poly);
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    auto point = [&](int s, int r) {
        // Latitude runs from -90 degrees at r = 0 to +90 at r = rings; with 4 rings, r = 1 is -45
        // degrees.
        float lat = kPi * float(r) / float(rings) - kPi * 0.5f;
        return onCircle(radius * std::cos(lat), 2 * kPi * float(s) / float(segments), radius * std::sin(lat));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            std::vector<glm::vec3> poly = {point(s, r), point(s + 1, r), point(s + 1, r + 1), point(s, r + 1)};
            // In the bottom row the first two corners are both the south pole, and in the top row
            // the last two are the north pole. Dropping one of each pair leaves triangles. At
            // least two rings are needed so that no row touches both poles.
            if (r == 0)
                poly.erase(poly.begin() + 1);
            else if (r == rings - 1)
                poly.erase(poly.begin() + 3);
            // The sphere is centred on the origin, so a face's centroid already points outward.
            orient(poly, centroid(poly));
            face(poly);
        }
    return *this;
}

namespace {
std::vector<glm::vec3> icosahedronVertices() {
    std::vector<glm::vec3> v;
    for (float a : {-1.f, 1.f})
        for (float b : {-kGolden, kGolden}) {
            // Each sign pair gives one corner of three perpendicular golden rectangles, 12 corners
            // in all. Neighbouring corners are exactly 2 apart, which icosahedron() relies on to
            // find edges.
            v.push_back({0, a, b});
            v.push_back({a, b, 0});
            v.push_back({b, 0, a});
        }
    return v;
}
} // namespace

MeshBuilder& MeshBuilder::icosahedron(float radius) {
    auto v = icosahedronVertices();
    // The corners all lie equally far from the origin, so any of them gives the factor.
    float scale = radius / glm::length(v[0]);
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t j = i + 1; j < v.size(); ++j)
            for (size_t k = j + 1; k < v.size(); ++k) {
                auto edge = [](glm::vec3 a, glm::vec3 b) { return std::abs(glm::distance(a, b) - 2.f) < 1e-3f; };
                // Three corners form a face when all three are joined by edges. The ordering i < j
                // < k finds each of the 20 faces once. The distance is tested on the unscaled
                // corners, so the tolerance does not depend on the radius.
                if (!edge(v[i], v[j]) || !edge(v[j], v[k]) || !edge(v[i], v[k])) continue;
                std::vector<glm::vec3> poly = {v[i] * scale, v[j] * scale, v[k] * scale};
                orient(poly, centroid(poly));
                face(poly);
            }
    return *this;
}

MeshBuilder& MeshBuilder::octahedron(float radius) {
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f})
            for (float sz : {-1.f, 1.f}) {
                std::vector<glm::vec3> poly = {{sx * radius, 0, 0}, {0, sy * radius, 0}, {0, 0, sz * radius}};
                // Each sign triple names one octant, and its face looks along that diagonal.
                orient(poly, {sx, sy, sz});
                face(poly);
            }
    return *this;
}

MeshBuilder& MeshBuilder::dodecahedron(float radius) {
    std::vector<glm::vec3> v;
    for (float a : {-1.f, 1.f})
        for (float b : {-1.f, 1.f}) {
            for (float c : {-1.f, 1.f})
                v.push_back({a, b, c});
            v.push_back({0, a / kGolden, b * kGolden});
            v.push_back({a / kGolden, b * kGolden, 0});
            v.push_back({a * kGolden, 0, b / kGolden});
        }
    // All 20 corners, the cube's and the golden ones alike, lie at distance sqrt(3) from the
    // origin.
    float scale = radius / std::sqrt(3.f);
    // Each face lies around one vertex direction of the dual icosahedron.
    std::vector<glm::vec3> dual;
    for (float a : {-1.f, 1.f})
        for (float b : {-1.f, 1.f}) {
            dual.push_back({0, a * kGolden, b});
            dual.push_back({b, 0, a * kGolden});
            dual.push_back({a * kGolden, b, 0});
        }
    for (glm::vec3 d : dual) {
        d = glm::normalize(d);
        std::vector<std::pair<float, glm::vec3>> near;
        near.reserve(v.size());
        for (auto& p : v)
            near.push_back({glm::dot(p, d), p});
        // The five corners furthest along d form the face. For d along (0, kGolden, 1), before
        // normalizing, they all score about 2.618: (1, 1, 1), (-1, 1, 1), (0, 1 / kGolden,
        // kGolden) and (±1 / kGolden, kGolden, 0).
        std::sort(near.begin(), near.end(), [](auto& a, auto& b) { return a.first > b.first; });
        glm::vec3 c(0);
        for (int i = 0; i < 5; ++i)
            c += near[static_cast<size_t>(i)].second;
        c /= 5.f;
        // u and w span the plane of the face around its centre c. Sorting by the angle in that
        // plane puts the corners in order around the rim; taken by score alone they could form a
        // crossed outline.
        glm::vec3 u = glm::normalize(near[0].second - c), w = glm::cross(d, u);
        std::vector<std::pair<float, glm::vec3>> ring;
        for (int i = 0; i < 5; ++i) {
            glm::vec3 q = near[static_cast<size_t>(i)].second - c;
            ring.push_back({std::atan2(glm::dot(q, w), glm::dot(q, u)), near[static_cast<size_t>(i)].second});
        }
        std::sort(ring.begin(), ring.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<glm::vec3> poly;
        poly.reserve(ring.size());
        for (auto& r : ring)
            poly.push_back(r.second * scale);
        orient(poly, d);
        face(poly);
    }
    return *this;
}

MeshBuilder& MeshBuilder::pyramid(float radius, float height, int sides) {
    // A top radius of 0 makes the sides triangles and leaves out the top cap. The radius reaches
    // to the corners, so 4 sides with radius 1 give a base about 1.414 wide.
    return cylinder(radius, 0, height, sides);
}

MeshBuilder& MeshBuilder::torus(float radius, float tubeRadius, int segments, int tubeSides) {
    segments = std::max(segments, 3);
    tubeSides = std::max(tubeSides, 3);
    auto point = [&](int s, int t) {
        // a runs around the main ring and b around the tube, where b = 0 is the outermost point.
        float a = 2 * kPi * float(s) / float(segments), b = 2 * kPi * float(t) / float(tubeSides);
        glm::vec3 centre = onCircle(radius, a, 0), out = onCircle(1, a, 0);
        return centre + out * (tubeRadius * std::cos(b)) + glm::vec3(0, tubeRadius * std::sin(b), 0);
    };
    for (int s = 0; s < segments; ++s)
        for (int t = 0; t < tubeSides; ++t) {
            std::vector<glm::vec3> poly = {point(s, t), point(s + 1, t), point(s + 1, t + 1), point(s, t + 1)};
            float mid = 2 * kPi * (float(s) + 0.5f) / float(segments);
            // Outward means away from the middle of the tube, not from the origin: the inner half
            // of a torus faces its hole.
            orient(poly, centroid(poly) - onCircle(radius, mid, 0));
            face(poly);
        }
    return *this;
}

MeshBuilder& MeshBuilder::ring(float innerRadius, float outerRadius, float thickness, int segments, float sweepDegrees,
                               bool underside) {
    segments = std::max(segments, 3);
    float sweep = glm::radians(std::clamp(sweepDegrees, 1.f, 360.f));
    bool closed = sweepDegrees >= 360;
    float h = thickness * 0.5f;
    // A partial ring is centred on angle 0, towards -z: a sweep of 90 degrees runs from -45 to
    // +45. A closed one starts at 0.
    auto angle = [&](int i) { return sweep * float(i) / float(segments) - (closed ? 0 : sweep * 0.5f); };
    for (int i = 0; i < segments; ++i) {
        float a0 = angle(i), a1 = angle(i + 1), mid = (a0 + a1) * 0.5f;
        auto q = [&](float r0, float y0, float r1, float y1, glm::vec3 outward) {
            std::vector<glm::vec3> poly = {onCircle(r0, a0, y0), onCircle(r0, a1, y0), onCircle(r1, a1, y1),
                                           onCircle(r1, a0, y1)};
            orient(poly, outward);
            face(poly);
        };
        q(innerRadius, h, outerRadius, h, {0, 1, 0});
        if (underside) q(innerRadius, -h, outerRadius, -h, {0, -1, 0});
        q(outerRadius, -h, outerRadius, h, onCircle(1, mid, 0));
        // The inner wall faces the axis, hence the minus; with inner radius 0 there is no wall to
        // draw.
        if (innerRadius > 0) q(innerRadius, -h, innerRadius, h, -onCircle(1, mid, 0));
    }
    if (!closed)
        for (int end = 0; end < 2; ++end) {
            float a = angle(end ? segments : 0);
            std::vector<glm::vec3> poly = {onCircle(innerRadius, a, -h), onCircle(outerRadius, a, -h),
                                           onCircle(outerRadius, a, h), onCircle(innerRadius, a, h)};
            // A quarter turn ahead of a is the direction of growing angle. It points out of the
            // ring at the far end and into it at the near end, so the near end uses its opposite.
            glm::vec3 tangent = onCircle(1, a + kPi * 0.5f, 0);
            orient(poly, end ? tangent : -tangent);
            face(poly);
        }
    return *this;
}

MeshBuilder& MeshBuilder::disc(float radius, int segments) {
    segments = std::max(segments, 3);
    std::vector<glm::vec3> poly;
    std::vector<glm::vec2> uvs;
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * float(i) / float(segments);
        poly.push_back(onCircle(radius, a, 0));
        uvs.push_back({0.5f + 0.5f * std::sin(a), 0.5f - 0.5f * std::cos(a)});
    }
    glm::vec3 n = glm::cross(poly[1] - poly[0], poly[2] - poly[0]);
    // The disc must face up. Texture coordinates are reversed together with the corners, because
    // face() pairs them by position; orient() would turn the corners alone.
    if (n.y < 0) {
        std::reverse(poly.begin(), poly.end());
        std::reverse(uvs.begin(), uvs.end());
    }
    face(poly, uvs);
    return *this;
}

MeshBuilder& MeshBuilder::wedge(glm::vec3 size) {
    glm::vec3 h = size * 0.5f;
    glm::vec3 b0{-h.x, 0, -h.z}, b1{h.x, 0, -h.z}, b2{h.x, 0, h.z}, b3{-h.x, 0, h.z};
    glm::vec3 t0{-h.x, size.y, -h.z}, t1{h.x, size.y, -h.z};
    // The centroid of the triangular cross-section lies inside the solid, so the direction from it
    // to the middle of a face points outward. The base is at y = 0 and the full height at -z.
    glm::vec3 centre{0, size.y / 3, -h.z / 3};
    std::vector<std::vector<glm::vec3>> faces = {
        {b0, b1, b2, b3}, {b0, b1, t1, t0}, {t0, t1, b2, b3}, {b0, t0, b3}, {b1, t1, b2}};
    for (auto& poly : faces) {
        orient(poly, centroid(poly) - centre);
        face(poly);
    }
    return *this;
}

MeshBuilder& MeshBuilder::extrude(std::span<const glm::vec2> outline, float depth) {
    if (outline.size() < 3) return *this;
    std::vector<glm::vec2> p(outline.begin(), outline.end());
    // Both the outward direction of the walls and triangulate() expect counter-clockwise order, so
    // either winding is accepted and brought to that one.
    if (polygonArea(p) < 0) std::reverse(p.begin(), p.end());
    float h = depth * 0.5f;
    for (size_t i = 0; i < p.size(); ++i) {
        glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
        glm::vec2 d = b - a;
        std::vector<glm::vec3> poly = {{a, -h}, {b, -h}, {b, h}, {a, h}};
        // With counter-clockwise order the outside lies to the right of each edge: an edge along
        // +x gives (0, -1).
        orient(poly, {d.y, -d.x, 0});
        face(poly);
    }
    for (auto& t : triangulate(p)) {
        // The same triangles close both ends, and orient() turns each towards its own side.
        for (float z : {-h, h}) {
            std::vector<glm::vec3> poly = {{p[t[0]], z}, {p[t[1]], z}, {p[t[2]], z}};
            orient(poly, {0, 0, z});
            face(poly);
        }
    }
    return *this;
}

std::vector<glm::vec2> MeshBuilder::starOutline(int points, float outerRadius, float innerRadius) {
    std::vector<glm::vec2> out;
    points = std::max(points, 3);
    for (int i = 0; i < points * 2; ++i) {
        // Corners are half a point apart and start at the top: 5 points give 10 corners, 36
        // degrees apart. Even ones lie on the outer radius, odd ones on the inner.
        float a = kPi * float(i) / float(points) + kPi * 0.5f;
        float r = i % 2 ? innerRadius : outerRadius;
        out.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

std::vector<glm::vec2> MeshBuilder::cogOutline(int teeth, float outerRadius, float innerRadius, float toothFraction) {
    std::vector<glm::vec2> out;
    teeth = std::max(teeth, 3);
    float step = 2 * kPi / float(teeth);
    // The angle a tooth takes at its root. With 8 teeth and a fraction of 0.5, step is 45 degrees
    // and tooth 22.5, so the root spans 11.25 degrees to either side and the tip 7.875. The clamp
    // keeps a gap between neighbouring teeth.
    float tooth = step * std::clamp(toothFraction, 0.1f, 0.9f);
    auto at = [&](float a, float r) { out.push_back({r * std::cos(a), r * std::sin(a)}); };
    for (int i = 0; i < teeth; ++i) {
        float a = step * float(i) + kPi * 0.5f;
        // Teeth narrow towards their tips.
        at(a - tooth * 0.5f, innerRadius);
        at(a - tooth * 0.35f, outerRadius);
        at(a + tooth * 0.35f, outerRadius);
        at(a + tooth * 0.5f, innerRadius);
    }
    return out;
}

std::shared_ptr<Mesh> MeshBuilder::build(std::string name) const {
    auto mesh = Mesh::create(std::move(name));
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colors;
    std::vector<std::vector<uint32_t>> indices(submeshes_.size());
    // Sized once: a large mesh (the city) grown by doubling leaves blocks of every size behind in the heap.
    size_t vertexCount = 0;
    for (const Part& part : submeshes_)
        vertexCount += part.vertices.size();
    positions.reserve(vertexCount);
    normals.reserve(vertexCount);
    uvs.reserve(vertexCount);
    colors.reserve(vertexCount);
    for (size_t s = 0; s < submeshes_.size(); ++s) {
        indices[s].reserve(submeshes_[s].indices.size());
        // Submeshes number their vertices from 0 but share one array in the mesh. After a first
        // submesh of 24 vertices, index 3 of the second becomes 27.
        auto base = static_cast<uint32_t>(positions.size());
        for (const Vertex& v : submeshes_[s].vertices) {
            positions.push_back(v.p);
            normals.push_back(v.n);
            uvs.push_back(v.uv);
            colors.push_back(v.c);
        }
        for (uint32_t i : submeshes_[s].indices)
            indices[s].push_back(base + i);
    }
    mesh->setPositions(std::move(positions));
    mesh->setNormals(std::move(normals));
    mesh->setUvs(std::move(uvs));
    mesh->setColors(std::move(colors));
    // Set before the lists are filled so that the mesh has as many submeshes as the builder, empty
    // ones included.
    mesh->setSubmeshCount(static_cast<int>(indices.size()));
    for (size_t s = 0; s < indices.size(); ++s)
        mesh->setIndices(std::move(indices[s]), static_cast<int>(s));
    return mesh;
}

} // namespace zq
