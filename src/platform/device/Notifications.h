#pragma once
// Desktop notifications, shown now (the game keeps any schedule). Where the desktop has no notification service
// they are unavailable, silently: showing one does nothing.
#include <string>

namespace zq::Notifications {

bool available();
// Shows a notification; one shown before under the same id is replaced.
void show(const std::string& id, const std::string& title, const std::string& body);
// Closes every notification shown in this run.
void removeDelivered();

} // namespace zq::Notifications
