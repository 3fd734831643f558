/*
 * Checks that the term exists, country_7 for id 7, before asking Globe_Country for the name.
 */
#include "services/CountryNames.h"

#include "core/text/ML.h"
#include "world/Globe_Country.h"

namespace zq {

std::string KnownCountryName(int countryId) {
    if (!ML::HasLocalizedTerm("country_" + std::to_string(countryId))) return "";
    return Globe_Country::GetCountryName(countryId);
}

} // namespace zq
