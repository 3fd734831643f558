/*
 * Builds the small text pieces of replies: values escaped so that they can sit inside a record, a
 * number standing for a whole text, and times as text. The functions share no state.
 */
#include "server/Wire.h"

#include <cstdint>
#include <ctime>
#include <fmt/format.h>

namespace zq::server {

std::string escapeValue(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '@')
            out += '\x03';
        else if (c == ';')
            out += '\x02';
        else if (c == ',')
            out += '\x01';
        else
            out += c;
    }
    return out;
}

int textVersion(std::string_view text) {
    // FNV-1a over the bytes, folded to a positive 31-bit number.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    constexpr uint64_t range = 0x7FFFFFFEull;
    // The remainder lies in 0 .. 2^31 - 3, so adding 1 keeps the version positive and inside an
    // int.
    return static_cast<int>((h ^ (h >> 31)) % range) + 1;
}

std::string formatTime(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                       tm.tm_min, tm.tm_sec);
}

} // namespace zq::server
