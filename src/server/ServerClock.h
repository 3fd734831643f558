#pragma once
// The server's one source of time: build timers, shields, session ages and held replies all read it, so tests
// (and the game, which runs the server inside itself) can replace it.
#include <atomic>
#include <cstdint>

namespace zq::server {

class ServerClock {
public:
    virtual ~ServerClock() = default;
    // Milliseconds since 1970-01-01 UTC.
    virtual int64_t unixMillis() = 0;
    int64_t unixSeconds() { return unixMillis() / 1000; }
};

class SystemServerClock : public ServerClock {
public:
    int64_t unixMillis() override;
};

// Moves only when told; safe to move from another thread while the server runs.
class ManualServerClock : public ServerClock {
public:
    explicit ManualServerClock(int64_t startUnixMillis = 1798761600000)
        : now_(startUnixMillis) {}
    int64_t unixMillis() override { return now_.load(); }
    void advance(double seconds) { now_ += static_cast<int64_t>(seconds * 1000.0); }
    void set(int64_t unixMillis) { now_ = unixMillis; }

private:
    std::atomic<int64_t> now_;
};

} // namespace zq::server
