#include "platform/device/Notifications.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace zq {
namespace {

struct State {
    bool tried = false;
    bool ready = false;
    std::map<std::string, NotifyNotification*> shown;
};

State& state() {
    static State s;
    return s;
}

bool ready() {
    auto& s = state();
    if (!s.tried) {
        s.tried = true;
        // Without a session bus nothing can show them, and asking would try to start one.
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        s.ready = bus && *bus && notify_init("Zerlinq");
        if (!s.ready) Log::debug("desktop notifications unavailable");
    }
    return s.ready;
}

void showOnDesktop(const std::string& id, const std::string& title, const std::string& body) {
    if (!ready()) return;
    auto& shown = state().shown;
    NotifyNotification*& n = shown[id];
    if (n)
        notify_notification_update(n, title.c_str(), body.c_str(), nullptr);
    else
        n = notify_notification_new(title.c_str(), body.c_str(), nullptr);
    GError* error = nullptr;
    if (!notify_notification_show(n, &error)) {
        Log::debug("a desktop notification was not shown: {}", error ? error->message : "no reason given");
        if (error) g_error_free(error);
    }
}

void removeFromDesktop() {
    auto& shown = state().shown;
    for (auto& [id, n] : shown) {
        notify_notification_close(n, nullptr);
        g_object_unref(n);
    }
    shown.clear();
}

// The desktop's schedule lives in the game: a notification falls due on the wall clock.
class DesktopService : public Notifications::Service {
public:
    void show(const std::string& id, const std::string& title, const std::string& body) override {
        showOnDesktop(id, title, body);
    }
    void removeDelivered() override { removeFromDesktop(); }
    void schedule(const std::string& id, const std::string& title, const std::string& body, int64_t seconds) override {
        std::erase_if(pending_, [&](const Pending& p) { return p.id == id; });
        pending_.push_back({id, title, body, Clock::unixMillis() + seconds * 1000});
    }
    void cancelScheduled() override { pending_.clear(); }
    void requestPermission(std::function<void(Notifications::Permission)> answer) override {
        if (answer) answer(ready() ? Notifications::Permission::Authorized : Notifications::Permission::Denied);
    }
    void registerForPush(Notifications::PushAnswer answer) override {
        if (answer) answer("", "this desktop has no push service");
    }
    void unregisterForPush() override {}
    void poll() override {
        const int64_t now = Clock::unixMillis();
        std::vector<Pending> due;
        std::erase_if(pending_, [&](const Pending& p) {
            if (p.dueMillis > now) return false;
            due.push_back(p);
            return true;
        });
        for (const auto& p : due)
            showOnDesktop(p.id, p.title, p.body);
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
    if (!current()) current() = std::make_shared<DesktopService>();
    return *current();
}
bool Notifications::available() {
    return ready();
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
