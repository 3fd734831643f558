/*
 * Passes the public notification calls on to one shared service, which tests can replace and which
 * is otherwise built on first use. The desktop service keeps its schedule in memory, so scheduled
 * entries are shown only if poll keeps being called, and they end with the service object.
 */
#include "platform/device/Notifications.h"

#include <vector>

#include "platform/core/Clock.h"
#include "platform/device/DesktopNotifications.h"

namespace zq {
namespace {

// The desktop's schedule lives in the game: a notification falls due on the wall clock.
class DesktopService : public Notifications::Service {
public:
    void show(const std::string& id, const std::string& title, const std::string& body) override {
        DesktopNotifications::show(id, title, body);
    }
    void removeDelivered() override { DesktopNotifications::removeAll(); }
    void schedule(const std::string& id, const std::string& title, const std::string& body, int64_t seconds) override {
        // Erasing first keeps at most one pending entry per id.
        std::erase_if(pending_, [&](const Pending& p) { return p.id == id; });
        // The due time is absolute: at 1,000,000 ms, a delay of 5 seconds is stored as 1,005,000.
        // A delay of zero or less falls due at the next poll.
        pending_.push_back({id, title, body, Clock::unixMillis() + seconds * 1000});
    }
    void cancelScheduled() override { pending_.clear(); }
    void requestPermission(std::function<void(Notifications::Permission)> answer) override {
        // The answer runs before this call returns.
        if (answer)
            answer(DesktopNotifications::ready() ? Notifications::Permission::Authorized
                                                 : Notifications::Permission::Denied);
    }
    void registerForPush(Notifications::PushAnswer answer) override {
        if (answer) answer("", "this desktop has no push service");
    }
    void unregisterForPush() override {}
    void poll() override {
        const int64_t now = Clock::unixMillis();
        std::vector<Pending> due;
        // Due entries leave the schedule before any is shown, so each is shown once. They appear
        // in the order they were scheduled, not by due time.
        std::erase_if(pending_, [&](const Pending& p) {
            if (p.dueMillis > now) return false;
            due.push_back(p);
            return true;
        });
        for (const auto& p : due)
            DesktopNotifications::show(p.id, p.title, p.body);
    }

private:
    struct Pending {
        std::string id, title, body;
        int64_t dueMillis;
    };
    std::vector<Pending> pending_;
};

std::shared_ptr<Notifications::Service>& current() {
    static std::shared_ptr<Notifications::Service> s;
    return s;
}
} // namespace

void Notifications::setService(std::shared_ptr<Service> service) {
    current() = std::move(service);
}
Notifications::Service& Notifications::service() {
    // After setService(nullptr) the next call lands here and builds a new desktop service with an
    // empty schedule.
    if (!current()) current() = std::make_shared<DesktopService>();
    return *current();
}
// Asks the desktop itself, so a replaced service does not change the result.
bool Notifications::available() {
    return DesktopNotifications::ready();
}
void Notifications::show(const std::string& id, const std::string& title, const std::string& body) {
    service().show(id, title, body);
}
void Notifications::removeDelivered() {
    service().removeDelivered();
}
void Notifications::schedule(const std::string& id, const std::string& title, const std::string& body,
                             int64_t seconds) {
    service().schedule(id, title, body, seconds);
}
void Notifications::cancelScheduled() {
    service().cancelScheduled();
}
void Notifications::requestPermission(std::function<void(Permission)> answer) {
    service().requestPermission(std::move(answer));
}
void Notifications::registerForPush(PushAnswer answer) {
    service().registerForPush(std::move(answer));
}
void Notifications::unregisterForPush() {
    service().unregisterForPush();
}
void Notifications::poll() {
    service().poll();
}

} // namespace zq
