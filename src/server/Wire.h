#pragma once
// Small pieces of the reply texts: "@" sections, ";" records, "," fields, and values that carry those
// characters as the codes 3, 2 and 1.
#include <string>
#include <string_view>

namespace zq::server {

// "@" -> U+0003, ";" -> U+0002, "," -> U+0001.
std::string escapeValue(std::string_view text);

// A table's version: the same text always has the same version and a changed text (all but certainly) another;
// always in 1 .. 2^31 - 1.
int textVersion(std::string_view text);

// "yyyy-MM-dd HH:mm:ss" of a unix time, in server time (UTC).
std::string formatTime(int64_t unixSeconds);

} // namespace zq::server
