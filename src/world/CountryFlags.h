#pragma once
// The flags of the countries, read once from the game's flag atlas into named sprites, one per server id.
#include <string>

namespace zq::CountryFlags {

// Reads flags.png and its index flags.txt from the folder; throws with a clear message when they cannot be read.
void load(const std::string& folder);
// The sprite name of the country's flag, or empty text for a country without one.
std::string SpriteName(int countryId);

} // namespace zq::CountryFlags
