#include "services/NotificationManager.h"

namespace zq {

// No notifications are planned on this platform yet, so there is nothing to plan again.
void NotificationManager::RequestNotificationsReplanning() {}

// This platform gives the device no push token, so the server has none of it to register or remove.
void NotificationManager::EnsureDesiredPushNotifsServerSyncState() {}

} // namespace zq
