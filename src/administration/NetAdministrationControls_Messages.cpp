// The mission characters' messages in the popup panel, and the rating and follow-us popups after a load.
#include <algorithm>

#include "administration/NetAdministrationControls.h"
#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/BuildSettings.h"
#include "core/util/DelimitedText.h"
#include "platform/device/Analytics.h"
#include "platform/device/Links.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Preferences.h"
#include "shell/start/ServerDateTime.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_PopupMessage.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "world/Globe_Country.h"
#include "world/Mission.h"
#include "world/MissionLog.h"
#include "world/MissionManager.h"

namespace zq {

namespace {
constexpr double messageSpacingSeconds = 0.33;
constexpr double passIntervalSeconds = 60;
constexpr double popupSpacingSeconds = 600;
// PossibleRateGamePopup tests the follow-us limit first, so a player at 3000 or more gets that
// dialog before any rating question.
constexpr int followUsExperience = 3000, ratingExperience = 1500;
constexpr int ratingLevel2Experience = 7500, ratingLevel3Experience = 25000;
// Guards the follow-us dialog: 0 or no entry means it has not been shown on this device.
constexpr const char* discordPopupKey = "discordPopupAlreadyShown";

// Mission logs hold their closing time as the device's civil time, so the reactions are timed on that clock too.
std::string localNowText() {
    return ServerDateTime::Format(ServerDateTime::LocalNow());
}

// One reaction that is ready to show. due is in milliseconds of local time, and order is its
// position in the collected list, needed because std::sort does not keep equal elements in place.
struct Reaction {
    int64_t due;
    std::string author, text;
    int missionId;
    size_t order;
};
} // namespace

// Starts a routine that repeats its pass without an end of its own. Without an instance the call
// does nothing.
void NetAdministrationControls::CheckNewUnlockedMissionsAndDeliverMissionMessages(float delay) {
    if (instance) instance->startRoutine(instance->CheckAndDeliverMissionMessages(delay));
}

void NetAdministrationControls::CheckNewUnlockedMissionsAndDeliverMissionMessages_programEvolvement(float delay) {
    if (!instance) return;
    // The earlier routine from this entry point is stopped first, so repeated calls restart the
    // delay instead of adding another endless loop.
    instance->missionMessagesAfterEvolutionRoutine.stop();
    instance->missionMessagesAfterEvolutionRoutine =
        instance->startRoutine(instance->CheckAndDeliverMissionMessages(delay));
}

// Each pass has two halves: reactions to finished missions whose time has come, then the
// introductions of newly available missions. Then it sleeps and starts over.
Routine NetAdministrationControls::CheckAndDeliverMissionMessages(float delayBefore) {
    co_await Wait::seconds(delayBefore);
    while (true) {
        std::vector<Reaction> due;
        const int64_t now = ServerDateTime::LocalNow();
        for (const auto& log : MissionManager::missionLogs()) {
            if (!log || log->finishedState != 1 || log->messageDelivered) continue;
            auto mission = MissionManager::GetMission(log->missionId);
            if (!mission) continue;
            std::string text = mission->reactionMessage();
            if (text.empty()) continue;
            // reactionTime is in seconds and the clock in milliseconds, so a reaction time of 120
            // is due 120000 after the mission was finished.
            const int64_t at = log->finishedTimeLocal + static_cast<int64_t>(mission->reactionTime) * 1000;
            if (at > now) continue;
            std::string author = mission->characterName();
            // A text may name its own speaker: "<Eve>Well done" has '>' at 4, giving the author
            // "Eve" and the text "Well done". Without a closing '>' the text stays whole and the
            // mission's character speaks. Reading text[0] relies on the check for empty text
            // above.
            if (const size_t close = text.find('>'); text[0] == '<' && close != std::string::npos && close >= 1) {
                author = text.substr(1, close - 1);
                text = text.substr(close + 1);
            }
            due.push_back({at, author, text, log->missionId, due.size()});
            NetRequest::MissionReactionMessageDelivered(PlayerInfo::playerId(), log->missionId, nullptr);
            // Marked before the first wait below, so another routine that runs during the waits
            // does not collect the same reaction again.
            log->messageDelivered = true;
        }
        // Earliest first; equal times keep the order of the logs.
        std::sort(due.begin(), due.end(), [](const Reaction& a, const Reaction& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        for (const auto& r : due) {
            // The "mr" identifiers keep reactions apart from the "mu" ones of mission
            // introductions with the same id.
            Ngui_TransparentPopupPanel::ShowNewMessage(r.author, r.text, Ngui_PopupMessage::PAct_NONE, nullptr,
                                                       "mr" + std::to_string(r.missionId));
            co_await Wait::seconds(messageSpacingSeconds);
        }

        // The stored form is "id,time;id,time". An entry whose id is no number is dropped, and one
        // without a time gets an empty one.
        std::vector<std::pair<int, std::string>> stored;
        for (const auto& record : Delimited::split(Persistence::GetLastAvailableMissionIds(), ';')) {
            if (record.empty()) continue;
            auto fields = Delimited::split(record, ',');
            if (auto id = Delimited::parseInt(fields[0])) stored.emplace_back(*id, fields.size() > 1 ? fields[1] : "");
        }
        // The new list is built from the missions available now, so once it is stored, entries of
        // missions that are gone disappear.
        std::string fresh;
        bool shown = false;
        for (const auto& mission : MissionManager::GetCurrentlyAvailableMissions()) {
            if (!mission) continue;
            const int id = mission->missionId;
            auto before = std::find_if(stored.begin(), stored.end(), [id](const auto& s) { return s.first == id; });
            if (before != stored.end()) {
                // A mission seen before keeps its first time and is not introduced again.
                fresh += ";" + std::to_string(id) + "," + before->second;
            } else if (Ngui_TransparentPopupPanel::AlreadyContainsMessageWithSpecialIdentifier("mu" +
                                                                                               std::to_string(id))) {
            } else if (mission->message().empty()) {
                // There is nothing to show, so the mission is only noted, and shown stays as it
                // is.
                fresh += ";" + std::to_string(id) + "," + localNowText();
            } else {
                shown = true;
                Ngui_TransparentPopupPanel::ShowNewMessage(mission->characterName(), mission->message(),
                                                           Ngui_PopupMessage::PAct_NONE, nullptr,
                                                           "mu" + std::to_string(id));
                co_await Wait::seconds(messageSpacingSeconds);
                fresh += ";" + std::to_string(id) + "," + localNowText();
            }
        }
        // Written only if this pass showed an introduction. Each entry was added with a ';' in
        // front, so ";7,t;9,t" is stored as "7,t;9,t".
        if (shown) Persistence::SetLastAvailableMissionIds(fresh.empty() ? fresh : fresh.substr(1));
        co_await Wait::seconds(passIntervalSeconds);
    }
}

// Shows at most one dialog per call. Time is measured from the start of the app, so the pause
// between popups does not carry over to the next run.
void NetAdministrationControls::PossibleRateGamePopup() {
    const double now = Engine::realtimeSinceStartup();
    if (numTimesAdministrationVisited < 2 || NguiWindowManager::SomeWindowVisible() || now < nearestTimeForNextPopup)
        return;
    const int experience = PlayerInfo::experience();
    Preferences& store = Persistence::generalStore();
    if (experience >= followUsExperience && store.getInt(discordPopupKey, 0) == 0) {
        Ngui_FollowUsOnFacebookDialog::Display();
        // Stored on display, whatever the player does with the dialog.
        store.setInt(discordPopupKey, 1);
        nearestTimeForNextPopup = now + popupSpacingSeconds;
        return;
    }
    if (experience < ratingExperience) return;
    // From 1500 to 7499 experience gives level 1, from 7500 to 24999 level 2, and 25000 or more
    // level 3. Each level is checked for its own earlier popup.
    const int level = experience < ratingLevel2Experience ? 1 : experience < ratingLevel3Experience ? 2 : 3;
    if (Persistence::GetRatingPopupAlreadyShown(level)) return;
    nearestTimeForNextPopup = now + popupSpacingSeconds;
    // The level is captured by value because the buttons are answered after this method has
    // returned.
    auto answer = [level](const char* response) {
        Analytics::event("Rating dialog", {{"playerId", std::to_string(PlayerInfo::playerId())},
                                           {"country", Globe_Country::GetCountryName(PlayerInfo::countryId())},
                                           {"popupOrder", std::to_string(level)},
                                           {"platform", ML::Text("platform_android")},
                                           {"response", response}});
    };
    Ngui_Generic3WayDialog::Display(
        ML::Text("dialog_rateApp_title"), ML::Text("dialog_rateApp_text"), ML::Text("dialog_rateApp_but1"),
        ML::Text("dialog_rateApp_but2"), ML::Text("dialog_rateApp_but3"),
        [answer] {
            Persistence::SetRatingPopupAlreadyShown(-1);
            Links::open(BuildSettings::storePageUrl);
            answer("yes");
        },
        [answer, level] {
            // Putting it off records just this level, so a higher one can ask again; the other two
            // answers store -1 instead of a level.
            Persistence::SetRatingPopupAlreadyShown(level);
            answer("not now");
        },
        [answer] {
            Persistence::SetRatingPopupAlreadyShown(-1);
            answer("never");
        });
}

} // namespace zq
