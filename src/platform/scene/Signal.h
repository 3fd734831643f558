#pragma once
// A list of callbacks. Each callback is copied before it is called, since a callback may replace or remove itself,
// and callbacks added while the signal runs wait for the next emit.
#include <functional>
#include <memory>
#include <vector>

namespace zq {

// Keeps a callback connected; disconnects when reset or destroyed.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::shared_ptr<bool> alive)
        : alive_(std::move(alive)) {}
    Connection(Connection&&) noexcept = default;
    Connection& operator=(Connection&& other) noexcept {
        if (this == &other) return *this;
        disconnect();
        alive_ = std::move(other.alive_);
        return *this;
    }
    ~Connection() { disconnect(); }
    void disconnect() noexcept {
        if (alive_) *alive_ = false;
        alive_.reset();
    }
    // Leaves the callback connected for the signal's whole life.
    void release() { alive_.reset(); }

private:
    std::shared_ptr<bool> alive_;
};

template <class... Args> class Signal {
public:
    using Callback = std::function<void(Args...)>;

    [[nodiscard]] Connection connect(Callback callback) {
        auto alive = std::make_shared<bool>(true);
        slots_.push_back({alive, std::move(callback)});
        return Connection(alive);
    }
    // A callback that stays for the life of the signal.
    void connectForever(Callback callback) { connect(std::move(callback)).release(); }

    void emit(Args... args) {
        std::erase_if(slots_, [](const Slot& s) { return !*s.alive; });
        auto snapshot = slots_;
        for (auto& slot : snapshot) {
            if (!*slot.alive) continue;
            Callback copy = slot.callback;
            copy(args...);
        }
    }
    void clear() { slots_.clear(); }
    bool empty() const {
        for (auto& s : slots_)
            if (*s.alive) return false;
        return true;
    }

private:
    struct Slot {
        std::shared_ptr<bool> alive;
        Callback callback;
    };
    std::vector<Slot> slots_;
};

} // namespace zq
