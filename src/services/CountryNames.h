#pragma once
// A country's localised name for the services' texts: empty for an id the texts do not name (a post or a player
// of a newer map), so that such an id shows nothing rather than a missing text.
#include <string>

namespace zq {

std::string KnownCountryName(int countryId);

} // namespace zq
