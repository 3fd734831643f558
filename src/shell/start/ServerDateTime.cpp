/*
 * Converts between the server's fixed date form and a millisecond count, and gives the device's
 * clock in that same count. Parse checks the layout first and then has digits read each field, so
 * digits relies on Parse for its bounds. Parse and Format apply no zone offset; LocalNow is the
 * one place where an offset is added.
 */
#include "shell/start/ServerDateTime.h"

#include <chrono>

#include <fmt/format.h>

#include "platform/core/Clock.h"

namespace zq::ServerDateTime {

namespace {
constexpr size_t formLength = 19; // "yyyy-MM-dd HH:mm:ss"

// Holds no range check of its own: at + count must lie within the text. "07" gives 0 * 10 + 0,
// then 0 * 10 + 7 = 7.
std::optional<int> digits(std::string_view text, size_t at, size_t count) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}
} // namespace

std::optional<int64_t> Parse(std::string_view text) {
    if (text.size() != formLength || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    auto hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    using namespace std::chrono;
    year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                        std::chrono::day(static_cast<unsigned>(*day))};
    // Refuses days the calendar lacks, such as 2023-02-29, month 13 or day 0.
    if (!date.ok()) return std::nullopt;
    auto at = sys_days(date) + hours(*hour) + minutes(*minute) + seconds(*second);
    return duration_cast<milliseconds>(at.time_since_epoch()).count();
}

std::string Format(int64_t civilMillis) {
    using namespace std::chrono;
    const sys_time<milliseconds> at{milliseconds(civilMillis)};
    // Rounding down, not towards zero, keeps times before 1970 right: -1 ms gives 1969-12-31
    // 23:59:59.
    const auto day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss time{floor<seconds>(at - day)};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

int64_t LocalNow() {
    return Clock::unixMillis() + static_cast<int64_t>(Clock::source().utcOffsetSeconds()) * 1000;
}

} // namespace zq::ServerDateTime
