/*
 * Answers time queries through one replaceable source, shared by the whole process. Each query
 * asks the source held at that moment, so a swap takes effect from the next call. Calendar dates
 * come from Unix milliseconds, shifted by an offset in seconds and then split as if they were UTC.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <ctime>

namespace zq {
namespace {

class SystemTimeSource : public TimeSource {
public:
    double monotonicSeconds() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    int64_t unixMillis() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    int utcOffsetSeconds() override {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return static_cast<int>(local.tm_gmtoff);
    }

private:
    // Monotonic time counts from this object's construction, so readings from two instances can't
    // be compared.
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

std::shared_ptr<TimeSource>& current() {
    static std::shared_ptr<TimeSource> source = std::make_shared<SystemTimeSource>();
    return source;
}

LocalDateTime fromUnix(int64_t millis, int offsetSeconds) {
    // Rounds down to the whole second, also before 1970: -1 ms gives second -1 and millisecond
    // 999, where plain division would give second 0.
    std::time_t seconds = static_cast<std::time_t>((millis - (millis % 1000 + 1000) % 1000) / 1000) + offsetSeconds;
    std::tm t{};
    gmtime_r(&seconds, &t);
    return {t.tm_year + 1900,
            t.tm_mon + 1,
            t.tm_mday,
            t.tm_hour,
            t.tm_min,
            t.tm_sec,
            static_cast<int>((millis % 1000 + 1000) % 1000)};
}

} // namespace

void Clock::setSource(std::shared_ptr<TimeSource> source) {
    // Null brings back the system clock as a new object, whose monotonic count restarts near zero.
    current() = source ? std::move(source) : std::make_shared<SystemTimeSource>();
}
TimeSource& Clock::source() {
    return *current();
}
double Clock::monotonicSeconds() {
    return current()->monotonicSeconds();
}
int64_t Clock::unixMillis() {
    return current()->unixMillis();
}
LocalDateTime Clock::localNow() {
    return fromUnix(unixMillis(), current()->utcOffsetSeconds());
}
LocalDateTime Clock::utcNow() {
    return fromUnix(unixMillis(), 0);
}
LocalDateTime Clock::toLocal(int64_t unixMillis) {
    return fromUnix(unixMillis, current()->utcOffsetSeconds());
}

} // namespace zq
