/*
 * Builds the program icons in code from distance functions and registers them as sprites, with no
 * image files read here. A distance function takes a point and returns how far it lies from a
 * shape's edge, negative inside. Small makers give circles, segments, polygons and strokes; unite
 * and cut combine them, and each icon function returns one such function without evaluating it.
 * install passes each result through add, which has Paint::shape draw it between two colours and
 * hands the image to Sprites under a name. The functions keep no state between calls.
 */
#include "scenes/theme/ProgramIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/ui/Sprites.h"
#include "scenes/theme/Theme.h"

namespace zq::Theme::ProgramIcons {

namespace {

// Drawn on a 64-pixel square, y up, and shown at 32 units.
constexpr int kSide = 64;
// The shapes below are written in pixels, so raising kSide alone would leave them small in a
// corner rather than sharpen them.
constexpr float kPixelsPerUnit = 2;
constexpr float kPi = 3.14159265f;

using D = Paint::Distance;
using glm::vec2;

// The sign convention the other helpers rely on: with c (32, 32) and r 7, the point (32, 42) gives
// 10 - 7 = 3, outside, and the centre gives -7. The lambda captures by value because it outlives
// the call.
D circle(vec2 c, float r) {
    return [=](vec2 p) { return glm::length(p - c) - r; };
}

// The clamp holds the nearest point between a and b, which rounds the ends: the shape reaches
// halfWidth beyond both points. a and b must differ, or h is 0 / 0.
D segment(vec2 a, vec2 b, float halfWidth) {
    return [=](vec2 p) {
        vec2 pa = p - a, ba = b - a;
        float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - halfWidth;
    };
}

// A closed polygon, any winding.
D polygon(std::vector<vec2> v) {
    // Needs at least one point. j starts at the last vertex, so the outline closes itself and
    // callers do not repeat the first point. d stays squared through the loop, which leaves one
    // square root for the end.
    return [v = std::move(v)](vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            vec2 e = v[j] - v[i], w = p - v[i];
            vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            // Counts the edges to the right of p, flipping the sign at each; an odd count means
            // inside. One end of an edge is tested with >= and the other with <, so a ray through
            // a shared vertex is not counted twice. In a square from (0, 0) to (10, 10), the point
            // (5, 5) flips once, at the right edge, and gives -5.
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

// A thick line along a path of points.
D stroke(std::vector<vec2> path, float halfWidth) {
    std::vector<D> parts;
    // Starts at 1 because each part joins a point to the one before it; the round ends of
    // neighbouring segments fill the bends.
    for (size_t i = 1; i < path.size(); ++i)
        parts.push_back(segment(path[i - 1], path[i], halfWidth));
    return [parts = std::move(parts)](vec2 p) {
        float d = 1e9f;
        for (const auto& part : parts)
            d = std::min(d, part(p));
        return d;
    };
}

// The smallest distance wins, so a point is inside as soon as one shape holds it. An empty list
// gives 1e9, outside everywhere.
D unite(std::vector<D> ds) {
    return [ds = std::move(ds)](vec2 p) {
        float d = 1e9f;
        for (const auto& x : ds)
            d = std::min(d, x(p));
        return d;
    };
}

// Takes b out of a by turning b's sign round. A point 5 deep in a and 2 deep in b gives max(-5, 2)
// = 2, outside. The order of the arguments matters.
D cut(D a, D b) {
    return [=](vec2 p) { return std::max(a(p), -b(p)); };
}

// Angles run anticlockwise from the right, as y points up: radius 27 at 90 degrees from (32, 32)
// is (32, 59).
vec2 polar(vec2 c, float r, float degrees) {
    float a = degrees * kPi / 180;
    return c + r * vec2(std::cos(a), std::sin(a));
}

const vec2 kCentre{32, 32};

// Beam: a burning core with its rays.
D beam() {
    std::vector<D> parts{circle(kCentre, 7)};
    for (int i = 0; i < 8; ++i) {
        // Even rays are the long, thick ones, right, up, left and down. With the round end they
        // reach 27 + 3 = 30 from the centre, 2 pixels short of the picture's edge.
        float len = i % 2 ? 20 : 27;
        parts.push_back(segment(polar(kCentre, 12, 45.f * i), polar(kCentre, len, 45.f * i), i % 2 ? 2.2f : 3));
    }
    return unite(parts);
}

// Shuriken: a four-bladed throwing star with a hole.
D shuriken() {
    std::vector<vec2> star;
    star.reserve(8);
    for (int i = 0; i < 8; ++i)
        star.push_back(polar(kCentre, i % 2 ? 9 : 29, 20 + 45.f * i));
    // The notches between the blades lie 9 from the centre, so a hole of 4.5 leaves 4.5 of metal
    // at the narrowest.
    return cut(polygon(star), circle(kCentre, 4.5f));
}

// Worms: a crawler along a wave, its body in rings.
D worms() {
    auto wave = [](float x) { return vec2(x, 30 + 8 * std::sin((x - 8) * 0.16f)); };
    std::vector<vec2> path;
    for (float x = 8; x <= 46; x += 2)
        path.push_back(wave(x));
    // The path stops at x 46 and its round end runs into the head at 50, which joins the two.
    D body = unite({stroke(path, 5.5f), circle(wave(50), 8.5f)});
    std::vector<D> rings;
    for (float x = 16; x <= 40; x += 8)
        rings.push_back(segment(wave(x) - vec2(0, 7), wave(x) + vec2(0, 7), 1));
    return cut(body, unite({unite(rings), circle(wave(50) + vec2(2.5f, 2.5f), 2.2f)}));
}

// Blaster: a rocket in flight.
D blaster() {
    vec2 tail{16, 16}, nose{50, 50};
    D body = unite({segment(tail, nose - vec2(6, 6), 9), polygon({nose - vec2(12, 0), nose, nose - vec2(0, 12)})});
    // The rocket points along the diagonal x = y, and the second fin is the first with x and y
    // swapped; change both together to keep it even.
    D fins = unite({polygon({{8, 28}, {18, 18}, {24, 34}}), polygon({{28, 8}, {18, 18}, {34, 24}})});
    D flame = polygon({{12, 8}, {2, 2}, {8, 12}});
    return cut(unite({body, fins, flame}), circle({37, 37}, 4));
}

// Shocker: a lightning bolt.
D shocker() {
    return polygon({{38, 60}, {14, 30}, {29, 30}, {22, 4}, {50, 36}, {35, 36}, {44, 60}});
}

// Data Leech: a drop that drains downwards.
D dataLeech() {
    // At y 30 the circle is about 15.9 wide on each side and the triangle 14.5, so the triangle's
    // base corners are hidden inside the circle.
    D drop = unite({circle({32, 24}, 17), polygon({{17.5f, 30}, {32, 60}, {46.5f, 30}})});
    D arrow = unite({segment({32, 34}, {32, 20}, 2.5f), polygon({{24, 22}, {40, 22}, {32, 12}})});
    return cut(drop, arrow);
}

// Battering Ram: a heavy hammer over the gate it breaks.
D batteringRam() {
    vec2 c{24, 40};
    // u runs along the head, down to the right, and v across it, which makes the head 26 long and
    // 16 wide. The handle follows the same axis from inside the head, so they join.
    vec2 u = glm::normalize(vec2(1, -1)), v{-u.y, u.x};
    D head = polygon({c - u * 13.f - v * 8.f, c + u * 13.f - v * 8.f, c + u * 13.f + v * 8.f, c - u * 13.f + v * 8.f});
    D handle = segment({28, 36}, {52, 12}, 3.5f);
    D base = segment({34, 6}, {60, 6}, 3);
    return unite({head, handle, base});
}

// Maniac: a grinning face with furious eyes.
D maniac() {
    D face = cut(circle(kCentre, 27), circle(kCentre, 21.5f));
    D eyes = unite({segment({19, 40}, {28, 36}, 3), segment({45, 40}, {36, 36}, 3)});
    D grin = stroke({{18, 24}, {23, 18}, {28, 24}, {32, 18}, {36, 24}, {41, 18}, {46, 24}}, 2.2f);
    return unite({face, eyes, grin});
}

// Ice Wall: a snowflake.
D iceWall() {
    std::vector<D> parts;
    for (int i = 0; i < 6; ++i) {
        // Starting at 90 puts one arm straight up; the forks leave each arm 17 out, at 45 degrees
        // to either side.
        float a = 90 + 60.f * i;
        parts.push_back(segment(kCentre, polar(kCentre, 27, a), 3));
        vec2 fork = polar(kCentre, 17, a);
        parts.push_back(segment(fork, polar(fork, 8, a + 45), 2.2f));
        parts.push_back(segment(fork, polar(fork, 8, a - 45), 2.2f));
    }
    return unite(parts);
}

// Protector: a shield with a cross.
D protector() {
    std::vector<vec2> outer{{32, 60}, {54, 52}, {52, 30}, {32, 5}, {12, 30}, {10, 52}};
    std::vector<vec2> inner{{32, 54}, {48, 48}, {46.5f, 31}, {32, 12}, {17.5f, 31}, {16, 48}};
    D cross = unite({segment({32, 22}, {32, 46}, 3), segment({22, 36}, {42, 36}, 3)});
    return unite({cut(polygon(outer), polygon(inner)), cross});
}

// Access: a key.
D access() {
    D bow = cut(circle({21, 43}, 13), circle({21, 43}, 6));
    // Starts about 11.3 from the bow's centre, so its round end stays in the ring and clear of the
    // hole of 6. The teeth begin on the shaft's centre line, where x + y = 64.
    D shaft = segment({29, 35}, {55, 9}, 3.5f);
    D teeth = unite({segment({47, 17}, {53, 23}, 3), segment({41, 23}, {46, 28}, 3)});
    return unite({bow, shaft, teeth});
}

// Portal: a gate swirling inwards.
D portal() {
    std::vector<vec2> spiral;
    for (int i = 0; i <= 40; ++i) {
        float t = static_cast<float>(i) / 40;
        // One and a half turns while the radius grows from 4 to 26. That is about 14.7 between
        // turns, against a stroke 5.2 wide, so the windings stay apart.
        spiral.push_back(polar(kCentre, 4 + 22 * t, 90 + 540 * t));
    }
    return unite({stroke(spiral, 2.6f), circle(kCentre, 4)});
}

// Wraith: a ghost.
D wraith() {
    D body = unite({circle({32, 38}, 18), polygon({{14, 38}, {50, 38}, {50, 12}, {14, 12}})});
    // The circles reach up to y 16 and the body ends at 12, so they bite three notches 4 deep into
    // its lower edge.
    D hem = unite({circle({20, 10}, 6), circle({32, 10}, 6), circle({44, 10}, 6)});
    D eyes = unite({circle({25, 40}, 3.5f), circle({39, 40}, 3.5f)});
    return cut(cut(body, hem), eyes);
}

// Kraken: a head with reaching tentacles.
D kraken() {
    std::vector<D> parts{circle({32, 44}, 13)};
    for (int i = 0; i < 4; ++i) {
        // The two left arms drift left and the two right ones right, by 10 on their way down from
        // y 36 to 6. They start inside the head, so no gap shows.
        float x0 = 22 + 6.67f * i, dir = i < 2 ? -1.f : 1.f;
        std::vector<vec2> arm;
        for (int k = 0; k <= 12; ++k) {
            float t = static_cast<float>(k) / 12;
            arm.push_back({x0 + dir * 10 * t + 4 * std::sin(t * 6), 36 - 30 * t});
        }
        parts.push_back(stroke(arm, 3.2f));
    }
    return cut(unite(parts), unite({circle({27, 46}, 2.5f), circle({37, 46}, 2.5f)}));
}

// AI programs: a crosshair, a guarding shield and a watching eye.
D aiOffensive() {
    D rings = unite({cut(circle(kCentre, 22), circle(kCentre, 17.5f)), circle(kCentre, 5)});
    D ticks = unite({segment({32, 50}, {32, 60}, 2.5f), segment({32, 14}, {32, 4}, 2.5f),
                     segment({50, 32}, {60, 32}, 2.5f), segment({14, 32}, {4, 32}, 2.5f)});
    return unite({rings, ticks});
}

D aiDefensive() {
    // The same six points as the outer outline in protector, written out again; a change there
    // does not reach this one.
    std::vector<vec2> outer{{32, 60}, {54, 52}, {52, 30}, {32, 5}, {12, 30}, {10, 52}};
    return cut(polygon(outer), circle({32, 36}, 8));
}

D aiStealth() {
    // Each circle of 26 is shifted 14 off the centre, so the overlap is 26 - 14 = 12 high on
    // either side and about 21.9 wide on either side.
    D lids = [](vec2 p) {
        vec2 q = p - kCentre;
        // An almond: two circles overlapping.
        float a = glm::length(q - vec2(0, -14)) - 26, b = glm::length(q - vec2(0, 14)) - 26;
        return std::max(a, b);
    };
    // The inner cut makes a ring from 5 to 11, and only that ring is removed, so the pupil stays
    // filled.
    return cut(lids, cut(circle(kCentre, 11), circle(kCentre, 5)));
}

void add(const char* name, const D& shape, glm::vec4 bottom, glm::vec4 top) {
    Sprites::add(name, Paint::shape({kSide, kSide}, shape, bottom, top), kPixelsPerUnit);
}

} // namespace

// The names are the sprites' lookup keys and need not match the functions: beam is registered as
// "ion_cannon" and shocker as "shock". Icons of one group share their two colours, so within a
// group only the outline tells them apart.
void install() {
    const glm::vec4 virusLow = Palette::kAttacker, virusHigh = Palette::kAttackerLight;
    const glm::vec4 stealthLow = Palette::kAccent, stealthHigh = Palette::kAccentLight;
    const glm::vec4 aiLow = Palette::kAi, aiHigh = Palette::kText;
    add("ion_cannon", beam(), virusLow, virusHigh);
    add("shuriken", shuriken(), virusLow, virusHigh);
    add("worms", worms(), virusLow, virusHigh);
    add("blaster", blaster(), virusLow, virusHigh);
    add("shock", shocker(), virusLow, virusHigh);
    add("battering_ram", batteringRam(), virusLow, virusHigh);
    add("maniac", maniac(), virusLow, virusHigh);
    add("icewall", iceWall(), virusLow, virusHigh);
    add("protector", protector(), virusLow, virusHigh);
    add("kraken", kraken(), virusLow, virusHigh);
    add("dataleach", dataLeech(), stealthLow, stealthHigh);
    add("access", access(), stealthLow, stealthHigh);
    add("portal", portal(), stealthLow, stealthHigh);
    add("wraith", wraith(), stealthLow, stealthHigh);
    add(kAiOffensive, aiOffensive(), aiLow, aiHigh);
    add(kAiDefensive, aiDefensive(), aiLow, aiHigh);
    add(kAiStealth, aiStealth(), aiLow, aiHigh);
}

} // namespace zq::Theme::ProgramIcons
