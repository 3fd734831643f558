#pragma once
// Dates as the server writes them, "yyyy-MM-dd HH:mm:ss", read the same way in every locale. A civil time is
// kept as milliseconds since 1970-01-01 00:00 of the same zone, so that two of them subtract exactly.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zq::ServerDateTime {

// The civil time written there, or nothing when the text is not of that form or names no real date.
std::optional<int64_t> Parse(std::string_view text);
// The device's local civil time now, in the same measure.
int64_t LocalNow();
// A civil time written in that form (the inverse of Parse, to the second).
std::string Format(int64_t civilMillis);

} // namespace zq::ServerDateTime
