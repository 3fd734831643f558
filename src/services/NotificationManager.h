#pragma once
// Plans the local notifications of running timers.
namespace zq {

class NotificationManager {
public:
    // Asks for the notifications to be planned again after a timer changed; acts in administration scenes only.
    static void RequestNotificationsReplanning();
};

} // namespace zq
