/*
 * Parses the missions table into two lists and answers which missions can be offered or shown in
 * the news. Both lists share the same Mission objects, so a state evaluated over the full list is
 * also seen through the supported one. The accessors parse the stored table at first use, and the
 * queries that depend on states evaluate them again before they filter.
 */
#include "world/MissionManager.h"

#include <map>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/util/DelimitedText.h"
#include "platform/core/Log.h"
#include "platform/text/Unicode.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/ServerDateTime.h"
#include "world/MissionObjectives.h"
#include "world/MissionSettings.h"

namespace zq {

namespace {

// The least number of fields the Mission constructor can read; Init drops shorter records before
// it builds one.
constexpr size_t fieldsWithoutFaction = 28;
constexpr size_t factionField = 28;
constexpr size_t typeField = 4;
// Records of this length or shorter are skipped.
constexpr size_t shortestMissionRecord = 1;

struct State {
    bool inited = false;
    std::vector<MissionManager::MissionPtr> missions, all;
};

State& state() {
    static State s;
    return s;
}

// The stored table is parsed at first use.
State& table() {
    // Init marks the table as read even when it finds no text, so an empty store is not read again
    // at every access.
    State& s = state();
    if (!s.inited) MissionManager::Init("");
    return s;
}

} // namespace

const std::vector<MissionManager::MissionPtr>& MissionManager::missions() {
    return table().missions;
}

const std::vector<MissionManager::MissionPtr>& MissionManager::allMissionsIncludingUnsupported() {
    return table().all;
}

bool MissionManager::initedTable() {
    return state().inited;
}

// The inited flag is left as it is: once the table was read, the accessors return the empty lists
// instead of parsing again.
void MissionManager::ClearMissionList() {
    state().missions.clear();
    state().all.clear();
}

void MissionManager::Init(const std::string& missionsStr) {
    State& s = state();
    s.inited = true;
    s.missions.clear();
    s.all.clear();
    std::string text = missionsStr.empty() ? Persistence::GetMissions().value_or("") : missionsStr;
    if (text.empty()) {
        Persistence::PersistenceRelatedError_DataMissing(Persistence::CachedTable::Missions);
        return;
    }
    // Recorded before the loop, because without settings FactionSupported refuses every faction
    // and the supported list stays empty. MissionSettings::onCreate reads this flag to decide
    // whether to parse again.
    initedWithUnknownCharactersInfo = !MissionSettings::Ready();
    for (const auto& record : Delimited::split(text, ';')) {
        if (record.size() <= shortestMissionRecord) continue;
        auto fields = Delimited::split(record, ',');
        if (fields.size() < fieldsWithoutFaction) continue;
        MissionPtr mission;
        try {
            mission = std::make_shared<Mission>(fields);
        } catch (const ParseError& e) {
            Log::error("A missions record is skipped: {}", e.what());
            continue;
        }
        // Every parsed record is kept here, since a supported mission can have an unsupported one
        // as its prerequisite.
        s.all.push_back(mission);
        if (fields.size() > factionField && MissionSettings::FactionSupported(fields[factionField]) &&
            MissionTypeSupported(fields[typeField]))
            s.missions.push_back(mission);
    }
}

// A type that reads "Standard,S_capture_all.T1p" after the replacement has the objectives
// "standard" and "s_capture_all" and the modifiers "t1p". One unknown objective or leftover
// modifier refuses the mission, while an entirely empty objectives part is accepted.
bool MissionManager::MissionTypeSupported(const std::string& missionType) {
    auto parts = Delimited::split(NetRequest::ReplaceSpecialDelims(missionType), '.');
    auto objectives = Delimited::split(Unicode::toLower(parts[0]), ',');
    if (!(objectives.size() == 1 && objectives[0].empty()))
        for (const auto& objective : objectives)
            if (!MissionObjectives::ObjectiveRecognisedByThisVersionOfApp(objective)) return false;
    return MissionObjectives::AllModifiersRecognisedByThisVersionOfApp(parts.size() > 1 ? Unicode::toLower(parts[1])
                                                                                        : "");
}

// Searches the supported missions only, so null can also mean that the record exists but is not
// supported.
MissionManager::MissionPtr MissionManager::GetMission(int missionId) {
    for (const auto& m : missions())
        if (m->missionId == missionId) return m;
    return nullptr;
}

std::vector<MissionManager::MissionPtr> MissionManager::GetCurrentlyAvailableMissions() {
    std::vector<MissionPtr> result;
    if (SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType())) {
        if (auto m = GetMission(tutorialMissionId)) result.push_back(m);
        return result;
    }
    // Returns nothing until the logs are there, and does not ask for them; a caller that needs
    // them has to request them.
    if (!missionLogsReady()) return result;
    EvaluateMissionStates();
    for (const auto& m : missions())
        if (m->missionState == MissionState::Opened) result.push_back(m);
    return result;
}

std::vector<MissionManager::MissionPtr> MissionManager::GetMissionsWithCurrentlyActiveWorldNews() {
    std::vector<MissionPtr> result;
    if (!missionLogsReady()) return result;
    EvaluateMissionStates();
    constexpr int64_t msPerSecond = 1000, secondsPerDay = 86400;
    int64_t now = ServerDateTime::LocalNow();
    for (const auto& m : missions()) {
        if (m->missionState != MissionState::Completed || m->messageBoxMessage().empty()) continue;
        // The news starts messageBoxTime seconds after the closing and lasts 7 days, which is
        // 604800000 ms, both ends included. The seconds are widened to 64 bits before the
        // multiplication, as the product can exceed an int.
        int64_t from = m->timeMissionClosedLocal + int64_t{m->messageBoxTime} * msPerSecond;
        if (now >= from && now <= from + worldNewsDays * secondsPerDay * msPerSecond) result.push_back(m);
    }
    return result;
}

} // namespace zq
