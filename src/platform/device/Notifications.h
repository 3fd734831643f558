#pragma once
// Notifications: shown now on the desktop, or scheduled a number of seconds ahead (the service keeps the schedule
// and shows each one when it falls due while the game runs), the permission to notify, and the device's push
// token. The desktop's service answers the permission at once (granted where the desktop can show notifications,
// refused where it cannot) and has no push token; tests put a service of their own in its place.
#include <functional>
#include <memory>
#include <string>

namespace zq::Notifications {

enum class Permission { NotDetermined, Denied, Authorized, Provisional };
// Answers a push registration with a token, or with an empty token and a description of the error.
using PushAnswer = std::function<void(const std::string& token, const std::string& error)>;

class Service {
public:
    virtual ~Service() = default;
    virtual void show(const std::string& id, const std::string& title, const std::string& body) = 0;
    virtual void removeDelivered() = 0;
    // A notification `seconds` from now; one scheduled before under the same id is replaced.
    virtual void schedule(const std::string& id, const std::string& title, const std::string& body,
                          int64_t seconds) = 0;
    virtual void cancelScheduled() = 0;
    // With badge, sound and alert.
    virtual void requestPermission(std::function<void(Permission)> answer) = 0;
    virtual void registerForPush(PushAnswer answer) = 0;
    virtual void unregisterForPush() = 0;
    // Once a frame: shows what has fallen due.
    virtual void poll() {}
};

// Replaces the service (tests); nullptr restores the desktop's.
void setService(std::shared_ptr<Service> service);
Service& service();

bool available();
// Shows a notification; one shown before under the same id is replaced.
void show(const std::string& id, const std::string& title, const std::string& body);
// Closes every notification shown in this run.
void removeDelivered();
void schedule(const std::string& id, const std::string& title, const std::string& body, int64_t seconds);
void cancelScheduled();
void requestPermission(std::function<void(Permission)> answer);
void registerForPush(PushAnswer answer);
void unregisterForPush();
void poll();

} // namespace zq::Notifications
