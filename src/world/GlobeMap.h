#pragma once
// The countries of the globe as areas on the sphere: the outline rings of each country, its borders and the
// coasts, in degrees (longitude east, latitude north; a ring that crosses the date line runs on past 180). Read once
// from the game's country file; the globe's look is drawn from it, and a point on the globe is found in the country
// that holds it.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace zq {

class GlobeMap {
public:
    struct Area {
        int countryId = 0; // 0: land of no country of the table
        // Rings fill by the even-odd rule.
        std::vector<std::vector<glm::vec2>> rings;
        glm::vec2 boundsMin{0}, boundsMax{0};
        // A point inside the country's largest ring, where its name may stand.
        glm::vec2 labelPoint{0};
    };

    // Reads the country file; throws with the line for a file that is not of its form. Replaces what was read.
    static void load(const std::string& path);
    static void parse(const std::string& text);
    static bool loaded();

    static const std::vector<Area>& areas();
    static const std::vector<std::vector<glm::vec2>>& borders();
    static const std::vector<std::vector<glm::vec2>>& coasts();
    // The area of this country, or none.
    static const Area* FindCountry(int countryId);
    // The server id of the country under the point, 0 for other land, -1 for the sea.
    static int CountryAt(glm::vec2 lonLat);
    static bool RingContains(const std::vector<glm::vec2>& ring, glm::vec2 point);
};

} // namespace zq
