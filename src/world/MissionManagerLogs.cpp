// The player's mission logs, and the states of the missions evaluated from them.
#include <algorithm>
#include <map>

#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "core/util/DelimitedText.h"
#include "platform/core/Log.h"
#include "programs/NetProgramManager.h"
#include "shell/start/ServerDateTime.h"
#include "world/MissionManager.h"

namespace zq {

namespace {

// Records of this length or shorter are skipped.
constexpr size_t shortestLogRecord = 2;
constexpr int64_t msPerSecond = 1000;

// Marks of the depth-first sort.
enum SortMark { Unvisited = 0, OnStack = 1, Expanding = 2, Finished = 3 };

// Neither flag set means that nothing is loaded or asked for. A request sets the refreshing flag
// and a parse replaces it with the ready flag, so the two are not set together.
struct Logs {
    std::vector<MissionManager::MissionLogPtr> missionLogs_Internal;
    // Handed out while the logs are not ready.
    const std::vector<MissionManager::MissionLogPtr> emptyInternalMissionLogs;
    bool missionLogsCurrentlyRefreshing = false;
    bool missionLogsReady_internal = false;
};

Logs& logs() {
    static Logs l;
    return l;
}

// Replaces the whole list. A malformed record is dropped and the others are kept, and an empty
// text still makes the logs ready, as for a player who has closed no mission.
void parseLogs(const std::string& text) {
    Logs& l = logs();
    l.missionLogs_Internal.clear();
    for (const auto& record : Delimited::split(text, ';')) {
        if (record.size() <= shortestLogRecord) continue;
        try {
            l.missionLogs_Internal.push_back(std::make_shared<MissionLog>(record));
        } catch (const ParseError& e) {
            Log::error("A mission log is skipped: {}", e.what());
        }
    }
    l.missionLogsCurrentlyRefreshing = false;
    l.missionLogsReady_internal = true;
}

// The time plus a delay, or never when that passes the end of time.
int64_t later(int64_t time, int64_t delaySeconds) {
    int64_t delay = delaySeconds * msPerSecond;
    // Compared before adding, because neverClosed is the largest int64 and adding a delay to it
    // would overflow. A delay of 60 seconds adds 60000 ms to an ordinary time.
    return time > Mission::neverClosed - delay ? Mission::neverClosed : time + delay;
}

// An id without a program type, a type without a record and a level below 1 all count as not
// owned.
bool programOwned(int serverProgramId) {
    NetProgramType type;
    if (!NetProgramTypeUtils::GetNetProgramTypeById(serverProgramId, type)) return false;
    auto record = NetProgramManager::GetProgramRecord(type);
    if (!record) return false;
    // A running evolution takes the program one level down until it ends; level() says so already.
    return record->level() >= 1;
}

} // namespace

bool MissionManager::missionLogsReady() {
    return logs().missionLogsReady_internal;
}

bool MissionManager::missionLogsCurrentlyRefreshing() {
    return logs().missionLogsCurrentlyRefreshing;
}

// Calls made while a request is running do not start another one. The reference points to the
// stored list, which the next parse or invalidation clears, so it should not be kept across
// either.
const std::vector<MissionManager::MissionLogPtr>& MissionManager::missionLogs() {
    if (logs().missionLogsReady_internal) return logs().missionLogs_Internal;
    RequestLogsRefresh();
    return logs().emptyInternalMissionLogs;
}

void MissionManager::RequestLogsRefresh() {
    if (logs().missionLogsCurrentlyRefreshing) return;
    // Has to come before the refreshing flag is set, because the invalidation clears that flag.
    // Without a valid player id the logs stay invalidated and nothing is sent.
    InvalidateMissionLogs();
    if (PlayerInfo::playerId() < 0) return;
    // Set before the request goes out, so that whenever the callback runs, its clearing of the
    // flag comes last.
    logs().missionLogsCurrentlyRefreshing = true;
    NetRequest::GetMissionLogs(PlayerInfo::playerId(), ProcessNetResult_GetMissionLogs);
}

void MissionManager::ProcessNetResult_GetMissionLogs(const std::string& res, const NetRequestException* exc,
                                                     const std::any&) {
    // A failed request leaves the logs not ready, and nothing in flight, so the next use asks again.
    if (exc) {
        logs().missionLogsCurrentlyRefreshing = false;
        return;
    }
    parseLogs(res);
}

void MissionManager::ManualReinitMissionLogs(const std::string& missionLogsStr) {
    parseLogs(missionLogsStr);
}

void MissionManager::InvalidateMissionLogs() {
    Logs& l = logs();
    l.missionLogs_Internal.clear();
    l.missionLogsReady_internal = false;
    l.missionLogsCurrentlyRefreshing = false;
    // Only a table already read has states to forget; reading it here would be a first use.
    if (initedTable())
        for (const auto& m : missions())
            m->missionState = MissionState::Unknown;
}

// Does not start a request. Null means either that the logs are not ready or that the mission has
// no log.
MissionManager::MissionLogPtr MissionManager::GetLogForMission(int missionId) {
    if (!logs().missionLogsReady_internal) return nullptr;
    for (const auto& log : logs().missionLogs_Internal)
        if (log->missionId == missionId) return log;
    return nullptr;
}

// Works in four steps: reset the states and marks, sort the missions by their closed-mission
// prerequisites, take over the states from the logs, and derive the rest from prerequisites,
// player progress and time. It covers the unsupported missions too, because others can depend on
// them. The result depends on the current time, so it has to be run again before the states are
// used.
void MissionManager::EvaluateMissionStates() {
    const auto& all = allMissionsIncludingUnsupported();
    std::map<int, MissionPtr> byId;
    for (const auto& m : all) {
        byId[m->missionId] = m;
        m->missionState = MissionState::Unknown;
        m->topoSortHelper = Unvisited;
    }
    auto find = [&](int id) -> Mission* {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second.get();
    };

    // Depth first along the closed-mission prerequisites, so that a mission comes after the ones it waits for.
    std::vector<Mission*> sorted;
    for (const auto& root : all) {
        if (root->topoSortHelper != Unvisited) continue;
        root->topoSortHelper = OnStack;
        std::vector<int> stack{root->missionId};
        while (!stack.empty()) {
            // Not null: the roots come from the table, and other ids are pushed only after find
            // has found them.
            Mission* top = find(stack.back());
            // A mission is handled twice on top of the stack: first it pushes its unvisited
            // prerequisites, later it is popped and appended. If 3 waits for 2 and 2 waits for 1,
            // the stack grows to 3, 2, 1 and the sorted order becomes 1, 2, 3.
            if (top->topoSortHelper == OnStack) {
                top->topoSortHelper = Expanding;
                for (int id : top->closedMissionsPrerequisities) {
                    Mission* p = find(id);
                    if (!p || p->topoSortHelper == OnStack || p->topoSortHelper == Finished) continue;
                    // An expanding prerequisite is still on the stack below, so the path has come
                    // back to it, as when 1 waits for 2 and 2 for 1. The evaluation ends here,
                    // before the logs are applied, and leaves every mission Unknown.
                    if (p->topoSortHelper == Expanding) {
                        Log::error("MISSION DEPENDENCIES CONTAIN SOME LOOP -> mission on loop = {}", id);
                        for (const auto& m : all)
                            m->missionState = MissionState::Unknown;
                        return;
                    }
                    p->topoSortHelper = OnStack;
                    stack.push_back(id);
                }
            } else {
                stack.pop_back();
                top->topoSortHelper = Finished;
                sorted.push_back(top);
            }
        }
    }

    // If the logs are not ready, this call requests them and the loop runs over an empty list.
    // Logs of missions that are not in the table are ignored.
    for (const auto& log : missionLogs()) {
        Mission* m = find(log->missionId);
        if (!m) continue;
        if (log->finishedState == static_cast<int>(MissionState::Completed) ||
            log->finishedState == static_cast<int>(MissionState::Declined)) {
            // The cast works because the log numbers 1 and 2 equal the enum values Completed and
            // Declined.
            m->missionState = static_cast<MissionState>(log->finishedState);
            m->timeMissionClosedLocal = log->finishedTimeLocal;
        }
    }

    const int level = PlayerLevelSystem::GetLevelFromExp(PlayerInfo::experience());
    const int64_t now = ServerDateTime::LocalNow();
    auto stateOf = [&](int id) {
        Mission* p = find(id);
        return p ? p->missionState : MissionState::Unknown;
    };
    for (Mission* m : sorted) {
        // A state taken from a log is final and is not derived again.
        if (m->missionState != MissionState::Unknown) continue;
        bool allCompleted = true;
        for (int id : m->missionPrerequisities) {
            MissionState s = stateOf(id);
            // Such a prerequisite can no longer be completed, so this mission is closed as well.
            // It takes the earliest closing time among its blockers, 300 for blockers closed at
            // 500 and 300, and missions waiting for this one count their show delay from it.
            if (s == MissionState::Declined || s == MissionState::Unreachable) {
                m->missionState = MissionState::Unreachable;
                m->timeMissionClosedLocal = std::min(m->timeMissionClosedLocal, find(id)->timeMissionClosedLocal);
            }
            if (s != MissionState::Completed) allCompleted = false;
        }
        // Here the completion of another mission shuts this one out; a declined one does not.
        for (int id : m->negativeMissionPrerequisities)
            if (stateOf(id) == MissionState::Completed) {
                m->missionState = MissionState::Unreachable;
                m->timeMissionClosedLocal = std::min(m->timeMissionClosedLocal, find(id)->timeMissionClosedLocal);
            }
        if (m->missionState != MissionState::Unknown) continue;
        if (!allCompleted) {
            m->missionState = MissionState::Reachable;
            continue;
        }
        bool opens = PlayerInfo::maxReputation >= m->prerequisityReputation && level >= m->prerequisityLevel &&
                     PlayerInfo::coreLevelForMissionAvailabilityEvaluation >= m->prerequisityCore;
        // Any closed state is enough here, while missionPrerequisities demand completion.
        for (int id : m->closedMissionsPrerequisities)
            opens = opens && MissionStateMethods::ConsideredClosed(stateOf(id));
        for (int id : m->programPrerequisities)
            opens = opens && programOwned(id);
        // The delay is counted from each prerequisite, so the one closed last decides. With a
        // showDelay of 3600 and a closing at 10000000 ms, the mission opens at 13600000 ms. A
        // mission without prerequisites in these two lists does not wait at all.
        for (const auto* list : {&m->missionPrerequisities, &m->closedMissionsPrerequisities})
            for (int id : *list) {
                Mission* p = find(id);
                opens = opens && p && now >= later(p->timeMissionClosedLocal, m->showDelay);
            }
        m->missionState = opens ? MissionState::Opened : MissionState::Reachable;
    }
}

} // namespace zq
