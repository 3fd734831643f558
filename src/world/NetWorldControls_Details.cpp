// The target panel's side of the world controller: details of a clicked target with their cache, missions, and
// declining a mission.
#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/ui/GenericDialogs.h"
#include "world/Mission.h"
#include "world/MissionManager.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_World_AnotherUsersNetIcon.h"
#include "world/Ngui_World_FullNetInfo.h"

namespace zq {

// Fills the target panel in two stages: first with what the clicked icon already knows, then with
// the full details, from the cache while they are recent enough or else from a request. Replies
// and their arrival times are kept per net id and written together, so a recent time means the
// details are there too. detailsRequestedForNetId names the target on show; a reply for another id
// is cached but not displayed, and a mission sets the field to -1. Declining a mission waits for
// the player's confirmation, then removes its icon, closes the panel and reports the choice.
void NetWorldControls::ShowNetDetails(int netId, int level, const std::string& name, int countryId,
                                      float remainingShield) {
    NetWorldControls* w = instance();
    if (!w || !w->fullNetInfo) return;
    if (w->menuButtons) w->menuButtons->setActive(false);
    w->detailsRequestedForNetId = netId;
    w->fullNetInfo->ShowBeforeLoading(netId, level, name, countryId, remainingShield);
    w->fullNetInfo->object().setActive(true);
    auto acquired = timeUsersNetDetailsAcquired.find(netId);
    if (acquired != timeUsersNetDetailsAcquired.end() &&
        Engine::realtimeSinceStartup() - acquired->second <= periodDetailsAreConsideredUpToDate()) {
        w->fullNetInfo->SetInfo_UsersNet(usersNetDetails[netId]);
        return;
    }
    NetRequest::NetRequest_getNetDetailsInWorld(
        netId, [netId](const std::string& res, const NetRequestException* exc, const std::any&) {
            ProcessNetResult_GetNetDetailsInWorld(res, exc, netId);
        });
}

// The misc value must hold an int, the net id that the request's callback captured; any_cast
// throws on another type. A failed request leaves the cache and the panel as they were, so the
// next click on that target asks again.
void NetWorldControls::ProcessNetResult_GetNetDetailsInWorld(const std::string& res, const NetRequestException* exc,
                                                             const std::any& misc) {
    if (exc) return;
    const int netId = std::any_cast<int>(misc);
    // Stored before the panel is checked, so a reply that comes after the player has moved on
    // still serves the next click on that target.
    usersNetDetails[netId] = res;
    timeUsersNetDetailsAcquired[netId] = Engine::realtimeSinceStartup();
    NetWorldControls* w = instance();
    if (w && w->fullNetInfo && netId == w->detailsRequestedForNetId) w->fullNetInfo->SetInfo_UsersNet(res);
}

void NetWorldControls::ShowMissionNetDetails(const std::shared_ptr<Mission>& mission) {
    if (NetWorldControls* w = instance(); w && mission) w->ShowMissionNetDetailsImpl(mission);
}

void NetWorldControls::ShowMissionNetDetailsImpl(const std::shared_ptr<Mission>& mission) {
    if (menuButtons) menuButtons->setActive(false);
    // A late details reply must not replace the mission.
    detailsRequestedForNetId = -1;
    if (!fullNetInfo) return;
    fullNetInfo->SetInfo_Mission(mission);
    fullNetInfo->object().setActive(true);
}

// The mission must not be null, since it is read before the dialog opens. Nothing changes until
// the player confirms.
void NetWorldControls::DeclineMission(const std::shared_ptr<Mission>& mission) {
    const bool training = mission->IsTraining();
    Ngui_GenericYesNoDialog::Display(
        ML::Text(training ? "dialog_declineTraining_title" : "dialog_declineMission_title"),
        ML::Text(training ? "dialog_declineTraining_text" : "dialog_declineMission_text"),
        [mission] {
            // The controller is looked up when the player answers, not when the dialog opens, so
            // none is touched if it has gone by then.
            if (NetWorldControls* w = instance()) {
                auto& icons = w->missionNets;
                for (auto it = icons.begin(); it != icons.end(); ++it)
                    if (*it && (*it)->mission() == mission) {
                        (*it)->object().destroy();
                        // Erasing invalidates the iterator, so the loop must end here; one icon at
                        // most is removed.
                        icons.erase(it);
                        break;
                    }
                if (w->fullNetInfo) w->fullNetInfo->object().setActive(false);
                if (w->menuButtons) w->menuButtons->setActive(true);
            }
            MissionManager::InvalidateMissionLogs();
            NetRequest::MissionDeclined(PlayerInfo::playerId(), mission->missionId, nullptr);
        },
        nullptr);
}

} // namespace zq
