/*
 * Reads the country file into one shared map and finds the country under a point. Parsing turns
 * shape lines into points in degrees, gathers rings under the country line before them, and
 * completes a country's bounds and label point once its rings are known. CountryAt uses the bounds
 * to pass over areas quickly and then tests the rings. Until a file has been parsed the lists are
 * empty and lookups find nothing.
 */
#include "world/GlobeMap.h"

#include <cmath>
#include <stdexcept>

#include "core/util/DelimitedText.h"
#include "platform/device/Files.h"

namespace zq {

namespace {

// File units per degree.
constexpr float unitsPerDegree = 100;

struct Map {
    std::vector<GlobeMap::Area> areas;
    std::vector<std::vector<glm::vec2>> borders, coasts;
    bool loaded = false;
};
Map& map() {
    static Map m;
    return m;
}

std::vector<glm::vec2> points(const std::vector<std::string_view>& fields, size_t line) {
    // Field 0 is the record letter, so a valid count is odd, and at least 5 means two points or
    // more. The functions below that read ring[0] rely on this.
    if (fields.size() < 5 || (fields.size() - 1) % 2 != 0)
        throw ParseError("country file, line " + std::to_string(line) + ": a shape needs pairs of numbers");
    std::vector<glm::vec2> result;
    result.reserve((fields.size() - 1) / 2);
    int x = 0, y = 0;
    // Each pair is a step from the point before, the first from 0,0: "r 1000 2000 50 -100" gives
    // (10, 20) and (10.5, 19). Summing whole numbers keeps rounding errors from growing along the
    // shape.
    for (size_t i = 1; i + 1 < fields.size(); i += 2) {
        auto dx = Delimited::parseInt(fields[i]);
        auto dy = Delimited::parseInt(fields[i + 1]);
        if (!dx || !dy) throw ParseError("country file, line " + std::to_string(line) + ": not a number");
        x += *dx;
        y += *dy;
        result.emplace_back(static_cast<float>(x) / unitsPerDegree, static_cast<float>(y) / unitsPerDegree);
    }
    return result;
}

// The shoelace sum; its sign depends on the ring's direction, so the absolute value serves both.
float ringArea(const std::vector<glm::vec2>& ring) {
    float s = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const glm::vec2 a = ring[i], b = ring[(i + 1) % ring.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return std::abs(s) / 2;
}

// The middle of the widest run inside the ring along the horizontal line through its centre of height.
glm::vec2 pointInside(const std::vector<glm::vec2>& ring) {
    glm::vec2 lo = ring[0], hi = ring[0];
    for (glm::vec2 p : ring) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    glm::vec2 best = (lo + hi) * 0.5f;
    float bestWidth = -1;
    // The middle height is tried first, and another replaces it only with a strictly wider run. If
    // no height gives a run, the centre of the bounding box stays.
    for (float f : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f}) {
        const float y = lo.y + (hi.y - lo.y) * f;
        std::vector<float> xs;
        for (size_t i = 0; i < ring.size(); ++i) {
            const glm::vec2 a = ring[i], b = ring[(i + 1) % ring.size()];
            // The test skips level edges, which would divide by zero, and gives an even number of
            // crossings around a closed ring, so the sorted values pair up as entry and exit.
            if ((a.y > y) != (b.y > y)) xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            if (xs[i + 1] - xs[i] > bestWidth) {
                bestWidth = xs[i + 1] - xs[i];
                best = {(xs[i] + xs[i + 1]) / 2, y};
            }
    }
    return best;
}

void finish(GlobeMap::Area& area) {
    if (area.rings.empty()) return;
    area.boundsMin = area.boundsMax = area.rings[0][0];
    const std::vector<glm::vec2>* largest = &area.rings[0];
    for (const auto& ring : area.rings) {
        for (glm::vec2 p : ring) {
            area.boundsMin = glm::min(area.boundsMin, p);
            area.boundsMax = glm::max(area.boundsMax, p);
        }
        if (ringArea(ring) > ringArea(*largest)) largest = &ring;
    }
    area.labelPoint = pointInside(*largest);
}

} // namespace

void GlobeMap::load(const std::string& path) {
    auto text = Files::read(path);
    if (!text) throw std::runtime_error("the country file cannot be read: " + path);
    parse(*text);
}

void GlobeMap::parse(const std::string& text) {
    // Filled aside and moved in at the end, so a parse error leaves the earlier map in use.
    Map fresh;
    size_t lineNumber = 0;
    for (std::string_view line : Delimited::splitViews(text, '\n')) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        auto fields = Delimited::splitViews(line, ' ');
        if (fields[0] == "c") {
            auto id = fields.size() == 2 ? Delimited::parseInt(fields[1]) : std::nullopt;
            if (!id) throw ParseError("country file, line " + std::to_string(lineNumber) + ": no country id");
            // A country is complete only when the next one begins; the last is finished after the
            // loop.
            if (!fresh.areas.empty()) finish(fresh.areas.back());
            fresh.areas.push_back({*id, {}, {}, {}, {}});
        } else if (fields[0] == "r") {
            if (fresh.areas.empty())
                throw ParseError("country file, line " + std::to_string(lineNumber) + ": a ring before a country");
            fresh.areas.back().rings.push_back(points(fields, lineNumber));
        } else if (fields[0] == "b") {
            fresh.borders.push_back(points(fields, lineNumber));
        } else if (fields[0] == "s") {
            fresh.coasts.push_back(points(fields, lineNumber));
        } else {
            throw ParseError("country file, line " + std::to_string(lineNumber) + ": unknown record");
        }
    }
    if (!fresh.areas.empty()) finish(fresh.areas.back());
    fresh.loaded = true;
    // Pointers into the areas, such as those from FindCountry, do not survive this replacement.
    map() = std::move(fresh);
}

bool GlobeMap::loaded() {
    return map().loaded;
}
const std::vector<GlobeMap::Area>& GlobeMap::areas() {
    return map().areas;
}
const std::vector<std::vector<glm::vec2>>& GlobeMap::borders() {
    return map().borders;
}
const std::vector<std::vector<glm::vec2>>& GlobeMap::coasts() {
    return map().coasts;
}

const GlobeMap::Area* GlobeMap::FindCountry(int countryId) {
    for (const Area& a : map().areas)
        if (a.countryId == countryId) return &a;
    return nullptr;
}

bool GlobeMap::RingContains(const std::vector<glm::vec2>& ring, glm::vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const glm::vec2 a = ring[i], b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

int GlobeMap::CountryAt(glm::vec2 lonLat) {
    // Rings that cross the date line run on past 180 degrees, so the point is tried a turn east and west too.
    for (float turn : {0.f, 360.f, -360.f}) {
        // A ring from 170 to 190 holds longitude -175 only as 185, found on the second try.
        const glm::vec2 p(lonLat.x + turn, lonLat.y);
        for (const Area& a : map().areas) {
            if (p.x < a.boundsMin.x || p.x > a.boundsMax.x || p.y < a.boundsMin.y || p.y > a.boundsMax.y) continue;
            bool inside = false;
            // A point in an outer ring and also in a hole's ring flips twice and counts as
            // outside.
            for (const auto& ring : a.rings)
                if (RingContains(ring, p)) inside = !inside;
            if (inside) return a.countryId;
        }
    }
    return -1;
}

} // namespace zq
