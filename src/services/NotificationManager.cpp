/*
 * Turns the timers of nodes, programs, compilation, shield and special offer into local
 * notifications, and brings the server's list of push tokens in line with the setting. A
 * replanning request starts a countdown that frame() runs down to PlanAllNotifications, which
 * either asks for permission and resumes through PermissionAnswered, or clears the old plan and
 * schedules a new one. The token takes its own path, from RegisterForRemoteNotifications through
 * the registration callback to EnsureDesiredPushNotifsServerSyncState, which does nothing until
 * serverPushNotifTokensInfoReady is set. Nearly all state is static, so it outlives a single
 * manager object and ResetRun has to clear it.
 */
#include "services/NotificationManager.h"

#include <algorithm>

#include "administration/Ngui_Administration_SpecialOffer01Window.h"
#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeProperties.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/storage/Preferences.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramSettings.h"
#include "services/CountryNames.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "world/TutorialManager.h"

namespace zq {

namespace {
using T = NotificationManager::NotificationType;
constexpr const char* objectName = "NotificationManager";
// The offer's notification comes 3600 seconds before its end. The minimum lies 10 seconds higher,
// so the resulting delay is at least 10 whole seconds.
constexpr float offerWarning = 3600, offerMinimum = 3610;
constexpr int64_t oneDay = 86400, threeDays = 259200, sixDays = 518400;
// One warning is planned this many seconds before the shield ends; the text fills the %0% of the
// message.
struct ShieldWarning {
    float before;
    const char* left; // fixed texts, the same in every language
};
constexpr ShieldWarning shieldWarnings[] = {{10800, "3h"}, {3600, "1h"}, {600, "10m"}};

// Fractions are cut off, so 59.9 becomes 59 and a notification is planned slightly early rather
// than late.
int64_t wholeSeconds(float seconds) {
    return static_cast<int64_t>(seconds);
}
std::vector<std::string> countryName() {
    return {KnownCountryName(PlayerInfo::countryId())};
}
} // namespace

NotificationManager* NotificationManager::instance() {
    return instance_.get();
}

// Both terms are built from one kind, so Shield gives notification_shield_title and
// notification_shield_text. These strings are keys of the localisation data, and a new type needs
// a case here as well as both terms there.
std::optional<std::pair<std::string, std::string>> NotificationManager::Terms(NotificationType type) {
    const char* kind = nullptr;
    switch (type) {
    case T::Other:
        return std::nullopt;
    case T::NodeBuilding:
        kind = "nodeInstallation";
        break;
    case T::NodeUpgrade:
        kind = "nodeUpgrade";
        break;
    case T::ProgramDevelopment:
        kind = "programDevelopment";
        break;
    case T::ProgramUpgrade:
        kind = "programUpgrade";
        break;
    case T::ProgramsCompilation:
        kind = "programsCompilation";
        break;
    case T::LongTimeNoSee:
        kind = "longTimeNoSee1";
        break;
    case T::Shield:
        kind = "shield";
        break;
    case T::NewCreditCardsAvailable:
        kind = "longTimeNoSee2";
        break;
    case T::OfferEndingSoon:
        kind = "offer";
        break;
    case T::AIRevive:
        kind = "aiRevive";
        break;
    }
    const std::string base = std::string("notification_") + kind;
    return std::pair{base + "_title", base + "_text"};
}

// The instance is let go without being destroyed. Since notificationsEnabled_ returns to false,
// the next manager created with a stored setting of on applies the switch again. A back-off time
// of -100 means that none is running, as only positive values count.
void NotificationManager::ResetRun() {
    replanCountdown = 0;
    serverPushNotifTokensInfoReady = false;
    currentPushNotifsToken.clear();
    pushNotifsTokenCurrentlyRefreshing = false;
    pushNotifsTokenRefreshed = false;
    temporarilyPreventFurtherNotifsPlanningTimer = -100;
    tempPreventNotifsInterval = backOffStep;
    notificationPermissionStatus = Notifications::Permission::NotDetermined;
    notificationsEnabled_ = false;
    instance_ = {};
}

bool NotificationManager::notificationsEnabled() {
    return notificationsEnabled_;
}

// The new value is stored before ApplySwitch runs, because the planning and token code it calls
// reads notificationsEnabled(). As the flag starts out false, a stored setting of off changes
// nothing at startup.
void NotificationManager::setNotificationsEnabled(bool enabled) {
    if (notificationsEnabled_ == enabled) return;
    notificationsEnabled_ = enabled;
    Persistence::SetNotificationsEnabled(enabled);
    ApplySwitch(enabled);
}

// Switching off removes what was delivered and scheduled, then has the server drop the token.
// Switching on plans the three reminders at once, since the full replanning is requested in
// administration scenes only and comes some frames later.
void NotificationManager::ApplySwitch(bool enabled) {
    if (!enabled) {
        Notifications::removeDelivered();
        Notifications::cancelScheduled();
        Notifications::unregisterForPush();
        EnsureDesiredPushNotifsServerSyncState();
        return;
    }
    PlanLongTimeNoSeeAndRelatedNotifications();
    RequestNotificationsReplanning();
    if (NotificationManager* m = instance()) m->RegisterForRemoteNotifications();
}

void NotificationManager::onCreate() {
    // A manager asked for while this one is being made (a reminder scheduled by the switch) finds this one.
    const bool duplicate = instance_ && instance_.get() != this;
    if (!duplicate) instance_ = Ref<NotificationManager>(this);
    // A second manager finds the switch applied already.
    setNotificationsEnabled(Persistence::GetNotificationsEnabled().second);
    if (duplicate) {
        object().destroy();
        return;
    }
    object().root()->keepAcrossLoads();
}

void NotificationManager::onEnable() {
    // A second manager may get this far before it is removed, so the handler acts for the current
    // instance alone.
    Ref<NotificationManager> self(this);
    sceneLoaded_ = Engine::sceneLoaded().connect([self](const std::string&) {
        if (self && self.get() == instance()) RequestNotificationsReplanning();
    });
}

void NotificationManager::onDisable() {
    sceneLoaded_.disconnect();
}

void NotificationManager::CheckInstance() {
    if (instance_) return;
    Engine::createObject(objectName).addComponent<NotificationManager>();
}

void NotificationManager::frame() {
    if (this != instance()) return;
    Notifications::poll();
    // The countdown stands still while the scene is not ready, so the plan is not made from a
    // scene still being set up.
    if (replanCountdown > 0 && SceneInfo::actSceneReady) {
        replanCountdown -= 1;
        if (replanCountdown == 0) PlanAllNotifications();
    }
}

// Each request sets the countdown back to five, so a burst of timer changes leads to one plan. A
// countdown already running is not cancelled by a request from another kind of scene.
void NotificationManager::RequestNotificationsReplanning() {
    if (!SceneTypeMethods::IsAdministration(SceneInfo::GetSceneType())) return;
    replanCountdown = replanFrames;
}

// Makes the whole plan anew or, where permission has still to be settled, asks for it and returns;
// PermissionAnswered then requests another round. During a back-off it returns before touching the
// existing notifications.
void NotificationManager::PlanAllNotifications() {
    if (!notificationsEnabled() || TutorialManager::TutPhaseToJumpTo < planningFromTutorialPhase) return;
    const double now = Engine::realtimeSinceStartup();
    const double backOff = temporarilyPreventFurtherNotifsPlanningTimer;
    if (backOff > 0 && now < backOff) return;
    const SceneType scene = SceneInfo::GetSceneType();
    // Permission is asked for when it was not yet determined or when a back-off has run out, but
    // not during a fight or outside the administration scenes.
    if (((backOff > 0 && now > backOff) || notificationPermissionStatus == Notifications::Permission::NotDetermined) &&
        SceneTypeMethods::IsAdministration(scene) && !SceneTypeMethods::ContainsFight(scene)) {
        Ref<NotificationManager> self(this);
        Notifications::requestPermission([self](Notifications::Permission status) {
            if (self) self->PermissionAnswered(status);
        });
        return;
    }
    if (notificationPermissionStatus == Notifications::Permission::NotDetermined ||
        notificationPermissionStatus == Notifications::Permission::Denied)
        return;
    // Registration is tried again with each plan until a token has arrived, unless an attempt is
    // still under way.
    if (!pushNotifsTokenRefreshed && !pushNotifsTokenCurrentlyRefreshing) RegisterForRemoteNotifications();
    // Clearing must come first: everything below is scheduled afresh, including the three
    // reminders that the switch may have planned already.
    ClearAllNotifications();

    if (Ngui_Administration_SpecialOffer01Window::ReadyToBeShown() &&
        Ngui_Administration_SpecialOffer01Window::remainingSecs() > offerMinimum)
        PlanLocalNotification(wholeSeconds(Ngui_Administration_SpecialOffer01Window::remainingSecs() - offerWarning),
                              T::OfferEndingSoon);
    PlanLocalNotification(oneDay, T::LongTimeNoSee, countryName());
    PlanLocalNotification(threeDays, T::LongTimeNoSee, countryName());
    PlanLocalNotification(sixDays, T::NewCreditCardsAvailable);
    const float shield = PlayerInfo::remainingShieldTime();
    // Warnings whose moment has passed are left out. With 5000 seconds of shield left, 3h is
    // skipped, 1h is planned in 1400 seconds and 10m in 4400.
    for (const auto& w : shieldWarnings)
        if (shield > w.before) PlanLocalNotification(wholeSeconds(shield - w.before), T::Shield, {w.left});
    for (const Ref<NetNode>& node : NetNodeManager::allNodes) {
        if (!node || !node->buildingInProgress) continue;
        const std::string name = node->nodeTypeProperties ? node->nodeTypeProperties->name() : "";
        // Level 1 under construction counts as a new node and higher levels as an upgrade, whose
        // text also receives the level as %1%. A level below 1 plans nothing.
        if (node->levelRaw() == 1)
            PlanLocalNotification(wholeSeconds(node->buildTime()), T::NodeBuilding, {name});
        else if (node->levelRaw() > 1)
            PlanLocalNotification(wholeSeconds(node->buildTime()), T::NodeUpgrade,
                                  {name, std::to_string(node->levelRaw())});
    }
    for (const auto& [type, record] : NetProgramManager::GetAllProgramRecords()) {
        if (!record) continue;
        const std::string name = record->programProperties() ? record->programProperties()->name() : "";
        // AI programs are announced by their revive time, other programs by their evolve time. An
        // AI program whose node is absent or still being built gets no notification.
        if (NetProgramTypeMethods::IsAI(type)) {
            if (record->aiReviveTime() <= 0) continue;
            NetNode* aiNode = NetNodeManager::GetFirstNodeOfType(NetProgramTypeMethods::AssociatedAiNodeType(type));
            if (aiNode && !aiNode->buildingInProgress)
                PlanLocalNotification(wholeSeconds(record->aiReviveTime()), T::AIRevive, {name});
        } else if (record->evolveTime() > 0) {
            if (record->levelRaw() == 1)
                PlanLocalNotification(wholeSeconds(record->evolveTime()), T::ProgramDevelopment, {name});
            else if (record->levelRaw() > 1)
                PlanLocalNotification(wholeSeconds(record->evolveTime()), T::ProgramUpgrade,
                                      {name, std::to_string(record->levelRaw())});
        }
    }
    const float compilation = NetProgramManager::remainingCompilationTime();
    // With the compiler window open, the end of the compilation is not announced.
    if (compilation > 0 && NguiWindowManager::GetActiveWindowType() != NguiWindowType::Administration_Compiler)
        PlanLocalNotification(wholeSeconds(compilation), T::ProgramsCompilation);
}

// Each refusal lengthens the wait by 300 seconds. Refused at second 100, the player may be asked
// again after second 400; refused again at 450, after second 1050. Any other answer ends the
// back-off, but the interval reached is kept.
void NotificationManager::PermissionAnswered(Notifications::Permission status) {
    notificationPermissionStatus = status;
    if (status == Notifications::Permission::Denied) {
        temporarilyPreventFurtherNotifsPlanningTimer = Engine::realtimeSinceStartup() + tempPreventNotifsInterval;
        tempPreventNotifsInterval += backOffStep;
    } else {
        temporarilyPreventFurtherNotifsPlanningTimer = -100;
    }
    RequestNotificationsReplanning();
}

// Plans the reminders without looking at the permission or clearing anything, unlike
// PlanAllNotifications.
void NotificationManager::PlanLongTimeNoSeeAndRelatedNotifications() {
    if (!notificationsEnabled()) return;
    PlanLocalNotification(oneDay, T::LongTimeNoSee, countryName());
    PlanLocalNotification(threeDays, T::LongTimeNoSee, countryName());
    PlanLocalNotification(sixDays, T::NewCreditCardsAvailable);
}

void NotificationManager::PlanLocalNotification(int64_t secsDelay, NotificationType notificationType,
                                                const std::vector<std::string>& substitudeStrings) {
    if (!notificationsEnabled()) return;
    CheckInstance();
    const auto terms = Terms(notificationType);
    if (!terms) return;
    const std::string title = ML::Text(terms->first);
    std::string text = ML::Text(terms->second);
    // Entry 0 replaces each %0% in the text, entry 1 each %1%; the title is left as it is. The
    // search goes on behind the inserted string, so a value that contains its own placeholder
    // cannot cause an endless loop.
    for (size_t i = 0; i < substitudeStrings.size(); ++i) {
        const std::string placeholder = "%" + std::to_string(i) + "%";
        for (size_t p = text.find(placeholder); p != std::string::npos;
             p = text.find(placeholder, p + substitudeStrings[i].size()))
            text.replace(p, placeholder.size(), substitudeStrings[i]);
    }
    // The id is made from the delay alone, so the one-day reminder is notifTitle_86400 whichever
    // method plans it.
    Notifications::schedule("notifTitle_" + std::to_string(secsDelay), title, text, secsDelay);
}

void NotificationManager::ClearAllNotifications() {
    Notifications::removeDelivered();
    Notifications::cancelScheduled();
}

void NotificationManager::RegisterForRemoteNotifications() {
    pushNotifsTokenCurrentlyRefreshing = true;
    // The callback looks up the manager when the answer arrives instead of holding on to the one
    // that asked.
    Notifications::registerForPush([](const std::string& token, const std::string& error) {
        if (NotificationManager* m = instance()) m->OnFinishedRemoteNotificationRegistration(token, error);
    });
}

void NotificationManager::OnFinishedRemoteNotificationRegistration(const std::string& deviceToken,
                                                                   const std::string& error) {
    pushNotifsTokenCurrentlyRefreshing = false;
    // After a failure pushNotifsTokenRefreshed stays false, which lets the next plan register
    // again.
    if (!error.empty() || deviceToken.empty()) return;
    currentPushNotifsToken = deviceToken;
    pushNotifsTokenRefreshed = true;
    EnsureDesiredPushNotifsServerSyncState();
}

// The token whose registration the server last confirmed, kept in the preferences across runs;
// empty if there is none.
std::string NotificationManager::serverSyncedPushNotifsToken() {
    return Persistence::secondStore().getString("serverSyncedPushNotifsToken", "");
}

void NotificationManager::setServerSyncedPushNotifsToken(const std::string& token) {
    Persistence::secondStore().setString("serverSyncedPushNotifsToken", token);
}

// Compares the device's token with PlayerInfo::pushNotifTokens and sends at most one request. With
// the setting on, a current token B and a last confirmed token A, a list holding B needs nothing,
// a list holding just A leads to a replacement, and an empty list to a registration. The local
// list and the stored token change only after a successful reply, so after an error the next call
// finds the same difference and tries again.
void NotificationManager::EnsureDesiredPushNotifsServerSyncState() {
    if (!serverPushNotifTokensInfoReady) return;
    auto& list = PlayerInfo::pushNotifTokens;
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): the analyzer misreads the lambda's reference to a static
    auto holds = [&](const std::string& t) { return std::find(list.begin(), list.end(), t) != list.end(); };
    const std::string language = LocalisationStore::currentLanguageCode();
    if (!notificationsEnabled()) {
        const std::string synced = serverSyncedPushNotifsToken();
        if (synced.empty() || !holds(synced)) return;
        NetRequest::NetRequest_PushNotifTokenRemove(
            synced, [synced](const std::string&, const NetRequestException* exc, const std::any&) {
                if (exc) return;
                std::erase(PlayerInfo::pushNotifTokens, synced);
                setServerSyncedPushNotifsToken("");
            });
        return;
    }
    const std::string current = currentPushNotifsToken;
    if (current.empty() || holds(current)) return;
    const std::string previous = serverSyncedPushNotifsToken();
    auto keep = [current](const std::string& replaced) {
        // The reply comes after this method has returned, so both tokens are captured by value.
        // The list is searched again because it may have gained the token in the meantime.
        return [current, replaced](const std::string&, const NetRequestException* exc, const std::any&) {
            if (exc) return;
            auto& tokens = PlayerInfo::pushNotifTokens;
            if (!replaced.empty()) std::erase(tokens, replaced);
            if (std::find(tokens.begin(), tokens.end(), current) == tokens.end()) tokens.push_back(current);
            setServerSyncedPushNotifsToken(current);
        };
    };
    if (!previous.empty() && previous != current && holds(previous))
        NetRequest::NetRequest_PushNotifTokenReplace(previous, current, language, keep(previous));
    else
        NetRequest::NetRequest_PushNotifTokenRegister(current, language, keep(""));
}

} // namespace zq
