/*
 * Shows notifications through libnotify and keeps a handle for each id, so a later show with the
 * same id changes the existing notification. The first use decides whether the desktop can show
 * them, and that answer holds for the rest of the run.
 */
#include "platform/device/DesktopNotifications.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <map>

#include "platform/core/Log.h"

namespace zq {
namespace {

struct State {
    bool tried = false;
    bool ready = false;
    // Holds one reference to each notification, given back in removeAll.
    std::map<std::string, NotifyNotification*> shown;
};

State& state() {
    static State s;
    return s;
}

} // namespace

bool DesktopNotifications::ready() {
    auto& s = state();
    if (!s.tried) {
        // Set before the attempt, so a failure is remembered too and not tried again.
        s.tried = true;
        // Without a session bus nothing can show them, and asking would try to start one.
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        s.ready = bus && *bus && notify_init("Zerlinq");
        if (!s.ready) Log::debug("desktop notifications unavailable");
    }
    return s.ready;
}

void DesktopNotifications::show(const std::string& id, const std::string& title, const std::string& body) {
    if (!ready()) return;
    auto& shown = state().shown;
    // A new id gets a null entry here, and since n refers to the map's slot, the handle made below
    // is stored in it.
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

void DesktopNotifications::removeAll() {
    auto& shown = state().shown;
    for (auto& [id, n] : shown) {
        notify_notification_close(n, nullptr);
        g_object_unref(n);
    }
    shown.clear();
}

} // namespace zq
