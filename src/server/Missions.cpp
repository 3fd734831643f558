/*
 * Works out where one mission stands for a player by evaluating the whole missions table once, in
 * table order. The rules come from the table with the saved edits laid over it, completed and
 * declined missions come from the player's log, and the rest are derived from these, the player's
 * figures and the states already found for earlier missions. The states and closing times gather
 * in one map, so a mission must come after those it depends on.
 */
#include "server/Missions.h"

#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/util/DelimitedText.h"
#include "server/MissionEdits.h"
#include "server/Network.h"
#include "server/Programs.h"
#include "server/Store.h"
#include "server/commands/Command.h"
#include "server/tables/GameTables.h"

namespace zq::server {

namespace {

// Fields of a mission's record in the missions table.
constexpr size_t kId = 0, kPrerequisites = 9, kLevel = 10, kReputation = 11, kCoreLevel = 12, kShowDelay = 27;
// Shorter records are skipped, which keeps every index above in range: a record needs at least 28
// fields.
constexpr size_t kLeastFields = kShowDelay + 1;
// The prerequisite field: four groups split by the byte 2, their ids by the byte 1.
constexpr char kGroupSeparator = '\x02', kIdSeparator = '\x01';
// Closing time of a mission that has not been closed: it fails every test for a delay that has
// passed, and it loses to any real time in std::min.
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

// What a mission asks for. Those in completed must be completed, and one declined or unreachable
// there rules this mission out; one completed in notCompleted rules it out too. Those in closed
// may have ended in any way, and programs holds program types to own.
struct Rules {
    int id = 0;
    std::vector<int> completed, notCompleted, programs, closed;
    int64_t level = 0, reputation = 0, coreLevel = 0, showDelay = 0;
};

std::vector<int> ids(const std::string& group) {
    std::vector<int> out;
    for (const auto& item : Delimited::split(group, kIdSeparator))
        if (auto id = Delimited::parseInt(item)) out.push_back(*id);
    return out;
}

// The table's missions in table order. The tables list a mission after every mission it names, so that each is
// evaluated after those it depends on.
std::vector<Rules> missionRules(Store& store, const GameTables& tables) {
    std::vector<Rules> out;
    for (const auto& record : Delimited::split(missionsTable(store, tables).text, ';')) {
        const auto f = Delimited::split(record, ',');
        if (f.size() < kLeastFields) continue;
        auto id = Delimited::parseInt(f[kId]);
        if (!id) continue;
        auto number = [&](size_t at) { return Delimited::parseLong(f[at]).value_or(0); };
        Rules r{*id};
        const auto groups = Delimited::split(f[kPrerequisites], kGroupSeparator);
        // The lists stand in the order of the field's groups. Groups holding 5 and 6, then 8, then
        // 12 give completed {5, 6}, notCompleted {8} and programs {12}, while closed stays empty
        // and so asks for nothing.
        std::vector<int>* lists[] = {&r.completed, &r.notCompleted, &r.programs, &r.closed};
        for (size_t g = 0; g < groups.size() && g < 4; ++g)
            *lists[g] = ids(groups[g]);
        r.level = number(kLevel);
        r.reputation = number(kReputation);
        r.coreLevel = number(kCoreLevel);
        // A negative delay would let a closing time that still lies ahead count as passed.
        r.showDelay = std::max<int64_t>(0, number(kShowDelay));
        out.push_back(std::move(r));
    }
    return out;
}

struct Standing {
    MissionState state = MissionState::Unknown;
    int64_t closedAt = kNever;
};

bool consideredClosed(MissionState s) {
    return s == MissionState::Completed || s == MissionState::Declined || s == MissionState::Unreachable;
}

} // namespace

MissionState missionState(CommandContext& c, int64_t player, int missionId) {
    const std::vector<Rules> missions = missionRules(c.store, c.tables);
    if (std::none_of(missions.begin(), missions.end(), [&](const Rules& r) { return r.id == missionId; }))
        return MissionState::Unknown;

    std::map<int, Standing> standing;
    // Every mission of the table gets an entry first, so that log rows of missions no longer in
    // the table can be told apart and passed over.
    for (const Rules& r : missions)
        standing[r.id];
    SQLite::Statement logs(c.store.db(), "SELECT mission_id, state, closed_at FROM mission_logs WHERE player_id = ?");
    logs.bind(1, player);
    while (logs.executeStep()) {
        auto it = standing.find(logs.getColumn(0).getInt());
        const int state = logs.getColumn(1).getInt();
        // Just these two states are taken from the log; a row with another state is ignored and
        // the mission is worked out anew.
        if (it == standing.end() ||
            (state != static_cast<int>(MissionState::Completed) && state != static_cast<int>(MissionState::Declined)))
            continue;
        it->second = {static_cast<MissionState>(state), logs.getColumn(2).getInt64()};
    }

    SQLite::Statement p(c.store.db(), "SELECT experience, max(reputation, max_reputation) FROM players WHERE id = ?");
    p.bind(1, player);
    if (!p.executeStep()) return MissionState::Unknown;
    const int level = c.tables.playerLevel(p.getColumn(0).getInt64());
    const int64_t maxReputation = p.getColumn(1).getInt64();
    SQLite::Statement core(c.store.db(), "SELECT max(level) FROM nodes WHERE player_id = ? AND type = ?");
    core.bind(1, player);
    core.bind(2, NodeId::Core);
    // Without a Core the maximum is NULL, which SQLite reads as 0.
    const int64_t coreLevel = core.executeStep() ? core.getColumn(0).getInt64() : 0;
    // A program counts from its first level on; one that evolves counts at the level it has until then (an AI
    // program's timer is its revival, which keeps its level).
    const auto timers = programTimers(c.store, player, c.now);
    std::set<int> owned;
    SQLite::Statement programs(c.store.db(), "SELECT type, level FROM programs WHERE player_id = ?");
    programs.bind(1, player);
    while (programs.executeStep()) {
        const int type = programs.getColumn(0).getInt();
        int have = programs.getColumn(1).getInt();
        const auto t = c.tables.programs().find(type);
        if (t == c.tables.programs().end()) continue;
        // At level 1 with a timer running the program falls to 0 and is not owned; at level 2 it
        // falls to 1 and still is.
        if (timers.count(type) && t->second.info->category != ProgramCategory::AI) --have;
        if (have >= 1) owned.insert(type);
    }

    // An id outside the table gives Unknown and kNever, so a mission that waits for it under
    // completed or closed does not open.
    auto of = [&](int id) -> Standing {
        auto it = standing.find(id);
        return it == standing.end() ? Standing{} : it->second;
    };
    for (const Rules& r : missions) {
        Standing& s = standing[r.id];
        if (s.state != MissionState::Unknown) continue;
        bool allCompleted = true;
        for (int id : r.completed) {
            const Standing before = of(id);
            // The mission takes over the earliest closing time among those that ruled it out: with
            // 500 and 300 it counts as closed at 300. Missions that list this one under closed
            // measure their delay from that time.
            if (before.state == MissionState::Declined || before.state == MissionState::Unreachable)
                s = {MissionState::Unreachable, std::min(s.closedAt, before.closedAt)};
            allCompleted = allCompleted && before.state == MissionState::Completed;
        }
        for (int id : r.notCompleted)
            if (const Standing before = of(id); before.state == MissionState::Completed)
                s = {MissionState::Unreachable, std::min(s.closedAt, before.closedAt)};
        if (s.state != MissionState::Unknown) continue;
        s.state = MissionState::Reachable;
        if (!allCompleted) continue;
        // The mission shows once its delay has passed after each mission it waits for was closed.
        auto waited = [&](int id) {
            const Standing before = of(id);
            // With the clock at 1000 and a delay of 60, a mission closed at 940 or earlier has
            // waited long enough.
            return before.closedAt <= c.now - r.showDelay;
        };
        const bool open =
            std::all_of(r.closed.begin(), r.closed.end(), [&](int id) { return consideredClosed(of(id).state); }) &&
            maxReputation >= r.reputation && level >= r.level && coreLevel >= r.coreLevel &&
            std::all_of(r.programs.begin(), r.programs.end(), [&](int type) { return owned.count(type) > 0; }) &&
            std::all_of(r.completed.begin(), r.completed.end(), waited) &&
            std::all_of(r.closed.begin(), r.closed.end(), waited);
        if (open) s.state = MissionState::Opened;
    }
    return standing[missionId].state;
}

} // namespace zq::server
