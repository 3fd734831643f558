#pragma once
// Plans the local notifications of running timers and keeps the device's push token known to the server.
namespace zq {

class NotificationManager {
public:
    // Set once a load has told which push tokens the server holds for the player.
    static inline bool serverPushNotifTokensInfoReady = false;

    // Asks for the notifications to be planned again after a timer changed; acts in administration scenes only.
    static void RequestNotificationsReplanning();
    // Registers, replaces or removes the device's push token with the server to match the notification setting.
    static void EnsureDesiredPushNotifsServerSyncState();
};

} // namespace zq
