#include "services/NotificationManager.h"

namespace zq {

// No notifications are planned on this platform yet, so there is nothing to plan again.
void NotificationManager::RequestNotificationsReplanning() {}

} // namespace zq
