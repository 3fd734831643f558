/*
 * Measures seconds from a start time that its first call stores.
 */
#include "core/util/TimeHelper.h"

#include <cstdint>
#include <optional>

#include "platform/core/Clock.h"

namespace zq::TimeHelper {

namespace {
int64_t localMillis() {
    return Clock::unixMillis() + static_cast<int64_t>(Clock::source().utcOffsetSeconds()) * 1000;
}
} // namespace

double realtimeSinceStartup() {
    static std::optional<int64_t> m_StartTime;
    // The subtraction below reads the clock again, so the first call returns about 0.
    if (!m_StartTime) m_StartTime = localMillis();
    return static_cast<double>(localMillis() - *m_StartTime) / 1000.0;
}

} // namespace zq::TimeHelper
