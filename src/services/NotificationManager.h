#pragma once
// Plans the local notifications of running timers and keeps the device's push token known to the server.
//
// Whatever starts, changes or ends a running timer asks for replanning; five ready frames after the last such
// request of an administration scene every planned notification is thrown away and the whole plan made again. The
// permission to notify is asked for when planning first needs it, and again only after a back-off that grows with
// every refusal. The kept manager lives across scene loads; its state is the run's.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Notifications.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"

namespace zq {

class NetRequestException;

class NotificationManager : public Component {
public:
    enum class NotificationType {
        Other = 0,
        NodeBuilding = 1,
        NodeUpgrade = 2,
        ProgramDevelopment = 3,
        ProgramUpgrade = 4,
        ProgramsCompilation = 5,
        LongTimeNoSee = 6,
        Shield = 7,
        NewCreditCardsAvailable = 8,
        OfferEndingSoon = 9,
        AIRevive = 10,
    };
    static constexpr int replanFrames = 5;
    static constexpr int planningFromTutorialPhase = 6000;
    static constexpr float backOffStep = 300;

    static inline int replanCountdown = 0;
    static inline bool serverPushNotifTokensInfoReady = false;
    static inline std::string currentPushNotifsToken;
    static inline bool pushNotifsTokenCurrentlyRefreshing = false;
    static inline bool pushNotifsTokenRefreshed = false;
    static inline double temporarilyPreventFurtherNotifsPlanningTimer = -100;
    static inline float tempPreventNotifsInterval = backOffStep;
    static inline Notifications::Permission notificationPermissionStatus = Notifications::Permission::NotDetermined;

    static NotificationManager* instance();
    static bool notificationsEnabled();
    static void setNotificationsEnabled(bool enabled);

    // Asks for the notifications to be planned again after a timer changed; acts in administration scenes only.
    static void RequestNotificationsReplanning();
    static void PlanLongTimeNoSeeAndRelatedNotifications();
    void PlanAllNotifications();
    static void PlanLocalNotification(int64_t secsDelay, NotificationType notificationType,
                                      const std::vector<std::string>& substitudeStrings = {});
    static void ClearAllNotifications();
    static void CheckInstance();
    void RegisterForRemoteNotifications();
    void OnFinishedRemoteNotificationRegistration(const std::string& deviceToken, const std::string& error);
    // Registers, replaces or removes the device's push token with the server to match the notification setting.
    static void EnsureDesiredPushNotifsServerSyncState();
    static std::string serverSyncedPushNotifsToken();
    static void setServerSyncedPushNotifsToken(const std::string& token);

    // The title and text terms of a kind; none for Other.
    static std::optional<std::pair<std::string, std::string>> Terms(NotificationType type);
    // Forgets the run's state, as a new run starts.
    static void ResetRun();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void frame() override;

private:
    void PermissionAnswered(Notifications::Permission status);
    static void ApplySwitch(bool enabled);
    static inline bool notificationsEnabled_ = false;
    static inline Ref<NotificationManager> instance_;
    Connection sceneLoaded_;
};

} // namespace zq
