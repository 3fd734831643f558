#pragma once
// The one source of time. Game time, real time, the wall clock and HTTP timeouts all read it,
// so tests replace it and let hours pass in moments.
#include <cstdint>
#include <memory>

namespace zq {

struct LocalDateTime {
    int year, month, day, hour, minute, second, millisecond;
};

class TimeSource {
public:
    virtual ~TimeSource() = default;
    // Seconds since the source was made; never goes back.
    virtual double monotonicSeconds() = 0;
    // Milliseconds since 1970-01-01 UTC.
    virtual int64_t unixMillis() = 0;
    // Offset of local time from UTC, in seconds.
    virtual int utcOffsetSeconds() = 0;
};

// A clock that moves only when told; the wall clock moves with it.
class ManualTimeSource : public TimeSource {
public:
    explicit ManualTimeSource(int64_t startUnixMillis = 1798761600000, int utcOffset = 0)
        : unixStart_(startUnixMillis)
        , utcOffset_(utcOffset) {}
    double monotonicSeconds() override { return now_; }
    int64_t unixMillis() override { return unixStart_ + static_cast<int64_t>(now_ * 1000.0); }
    int utcOffsetSeconds() override { return utcOffset_; }
    void advance(double seconds) { now_ += seconds; }
    void setWallClock(int64_t unixMillis) { unixStart_ = unixMillis - static_cast<int64_t>(now_ * 1000.0); }

private:
    double now_ = 0;
    int64_t unixStart_;
    int utcOffset_;
};

namespace Clock {
// Replaces the time source (tests); nullptr restores the system clock.
void setSource(std::shared_ptr<TimeSource> source);
TimeSource& source();
double monotonicSeconds();
int64_t unixMillis();
LocalDateTime localNow();
LocalDateTime utcNow();
// Converts a unix time to local calendar fields.
LocalDateTime toLocal(int64_t unixMillis);
} // namespace Clock

} // namespace zq
