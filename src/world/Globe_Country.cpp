/*
 * Looks up a country's localised name by a text key made from its id.
 */
#include "world/Globe_Country.h"

#include "core/text/ML.h"

namespace zq {

std::string Globe_Country::GetCountryName(int countryId) {
    if (countryId < 0) return "";
    return ML::Text("country_" + std::to_string(countryId));
}

} // namespace zq
