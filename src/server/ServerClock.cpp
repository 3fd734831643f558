/*
 * Reads the system's wall clock as whole milliseconds since the Unix epoch.
 */
#include "server/ServerClock.h"

#include <chrono>

namespace zq::server {

int64_t SystemServerClock::unixMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace zq::server
