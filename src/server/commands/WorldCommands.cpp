// The player's daily goals and mission logs. Each server day brings a few goals drawn from the goal types; the
// game counts their progress and reports it, and the server pays a goal's reward once, when it is reached.
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <string>
#include <vector>

#include "core/util/DelimitedText.h"
#include "server/Missions.h"
#include "server/Store.h"
#include "server/Wire.h"
#include "server/commands/Command.h"
#include "server/tables/GameTables.h"

namespace zq::server {

namespace {

constexpr int64_t secondsPerDay = 24 * 3600;
constexpr size_t goalsPerDay = 3;
// Written first in a progress reply when the goal has just been reached or was reached before.
constexpr const char* finishedStatus = "finished";
constexpr const char* runningStatus = "running";
// The finished column of a goal the player discarded: it stays for its day, so that the day brings no new one.
constexpr int discardedGoal = 2;
// The log state of a declined mission.
constexpr int missionDeclined = 2;

struct GoalType {
    int id = 0;
    std::string category;
    int amount = 0;
    int reward = 0;
};

std::vector<GoalType> goalTypes(const GameTables& tables) {
    std::vector<GoalType> types;
    for (const auto& record : Delimited::split(tables.goalTypesText().text, ';')) {
        if (record.empty()) continue;
        DelimitedText f(record, ',', "goal type");
        types.push_back({f.intOr(0, 0), f.textOr(1, ""), f.intOr(2, 0), f.intOr(3, 0)});
    }
    return types;
}

// A day's goals: distinct types, chosen by the player and the day so that players differ and days change.
void makeDailyGoals(CommandContext& c, int64_t player, int64_t day) {
    auto types = goalTypes(c.tables);
    if (types.empty()) return;
    SQLite::Statement stale(c.store.db(), "DELETE FROM goals WHERE player_id = ? AND day != ?");
    stale.bind(1, player);
    stale.bind(2, day);
    stale.exec();
    const size_t n = types.size();
    const size_t first = static_cast<size_t>((player * 7 + day * 3) % static_cast<int64_t>(n));
    // A day's goals are of different categories: two goals that one hack advances alike would be one goal.
    std::vector<std::string> categories;
    for (size_t i = 0; i < std::min(goalsPerDay, n); ++i) {
        size_t at = (first + i * (n / std::min(goalsPerDay, n))) % n;
        for (size_t tries = 0;
             tries < n && std::find(categories.begin(), categories.end(), types[at].category) != categories.end();
             ++tries)
            at = (at + 1) % n;
        const GoalType& t = types[at];
        if (std::find(categories.begin(), categories.end(), t.category) != categories.end()) break;
        categories.push_back(t.category);
        SQLite::Statement add(c.store.db(),
                              "INSERT INTO goals(player_id, type, amount, reward, day) VALUES (?, ?, ?, ?, ?)");
        add.bind(1, player);
        add.bind(2, t.id);
        add.bind(3, t.amount);
        add.bind(4, t.reward);
        add.bind(5, day);
        add.exec();
    }
}

int64_t credits(CommandContext& c, int64_t player) {
    SQLite::Statement q(c.store.db(), "SELECT credits FROM players WHERE id = ?");
    q.bind(1, player);
    return q.executeStep() ? q.getColumn(0).getInt64() : 0;
}

std::string goalsByPlayer(CommandContext& c) {
    return dailyGoalsText(c, c.ownPlayer("id_player"));
}

std::string updateGoal(CommandContext& c) {
    const int64_t player = c.player();
    const int64_t id = c.request.integer("id");
    SQLite::Statement q(c.store.db(), "SELECT amount, reward, finished FROM goals WHERE id = ? AND player_id = ?");
    q.bind(1, id);
    q.bind(2, player);
    if (!q.executeStep()) throw CommandError(ErrorKind::Unknown, "no such goal");
    const int amount = q.getColumn(0).getInt();
    const int reward = q.getColumn(1).getInt();
    const int state = q.getColumn(2).getInt();
    // A discarded goal counts no more progress and pays nothing.
    if (state == discardedGoal) return std::string(runningStatus) + "," + std::to_string(credits(c, player));
    bool finished = state != 0;
    if (!finished) {
        const int record = std::clamp(c.request.integer32("record"), 0, amount);
        finished = record >= amount;
        SQLite::Statement set(c.store.db(), "UPDATE goals SET record = ?, finished = ? WHERE id = ?");
        set.bind(1, record);
        set.bind(2, finished ? 1 : 0);
        set.bind(3, id);
        set.exec();
        if (finished) {
            SQLite::Statement pay(c.store.db(), "UPDATE players SET credits = credits + ? WHERE id = ?");
            pay.bind(1, reward);
            pay.bind(2, player);
            pay.exec();
        }
    }
    return std::string(finished ? finishedStatus : runningStatus) + "," + std::to_string(credits(c, player));
}

std::string discardGoal(CommandContext& c) {
    SQLite::Statement q(c.store.db(), "UPDATE goals SET finished = ? WHERE id = ? AND player_id = ? AND finished = 0");
    q.bind(1, discardedGoal);
    q.bind(2, c.request.integer("id"));
    q.bind(3, c.player());
    q.exec();
    return "ok";
}

// Declining closes an open mission for good, and what earlier attempts looted stays in the log. A mission closed
// already stays as it is (a decline sent again changes nothing); one not open yet cannot be declined, or declining
// would skip the missions it waits for.
std::string declineMission(CommandContext& c) {
    const int64_t player = c.ownPlayer("id_player");
    const int missionId = c.request.integer32("id_mission");
    const MissionState standing = missionState(c, player, missionId);
    if (standing == MissionState::Unknown) throw CommandError(ErrorKind::InvalidTargetException, "no such mission");
    if (standing == MissionState::Completed || standing == MissionState::Declined) return "ok";
    if (standing != MissionState::Opened)
        throw CommandError(ErrorKind::InvalidTargetException, "the mission is not open");
    SQLite::Statement log(c.store.db(),
                          "INSERT INTO mission_logs(player_id, mission_id, state, closed_at) VALUES(?, ?, ?, ?) "
                          "ON CONFLICT(player_id, mission_id) DO UPDATE SET state = excluded.state, closed_at = "
                          "excluded.closed_at");
    log.bind(1, player);
    log.bind(2, missionId);
    log.bind(3, missionDeclined);
    log.bind(4, c.now);
    log.exec();
    return "ok";
}

std::string missionLogs(CommandContext& c) {
    return missionLogsText(c, c.ownPlayer("id"));
}

} // namespace

std::string dailyGoalsText(CommandContext& c, int64_t player) {
    const int64_t day = c.now / secondsPerDay;
    auto todays = [&] {
        SQLite::Statement q(c.store.db(),
                            "SELECT id, type, record FROM goals WHERE player_id = ? AND day = ? AND finished = 0 "
                            "ORDER BY id");
        q.bind(1, player);
        q.bind(2, day);
        return q;
    };
    SQLite::Statement any(c.store.db(), "SELECT COUNT(*) FROM goals WHERE player_id = ? AND day = ?");
    any.bind(1, player);
    any.bind(2, day);
    if (any.executeStep() && any.getColumn(0).getInt() == 0) makeDailyGoals(c, player, day);
    SQLite::Statement q = todays();
    std::string text;
    while (q.executeStep())
        text += std::to_string(q.getColumn(0).getInt64()) + ",0," + std::to_string(q.getColumn(1).getInt()) + "," +
                std::to_string(q.getColumn(2).getInt()) + ";";
    return text;
}

std::string missionLogsText(CommandContext& c, int64_t player) {
    SQLite::Statement q(c.store.db(),
                        "SELECT id, mission_id, gold, bitcoins, state, closed_at, delivered, node_currencies "
                        "FROM mission_logs WHERE player_id = ? ORDER BY id");
    q.bind(1, player);
    std::string text;
    while (q.executeStep()) {
        text += std::to_string(q.getColumn(0).getInt64()) + "," + std::to_string(q.getColumn(1).getInt()) + "," +
                std::to_string(q.getColumn(2).getInt()) + "," + std::to_string(q.getColumn(3).getInt()) + "," +
                std::to_string(q.getColumn(4).getInt()) + "," + formatTime(q.getColumn(5).getInt64()) + "," +
                std::to_string(q.getColumn(6).getInt()) + "," + q.getColumn(7).getString() + ";";
    }
    return text;
}

void addWorldCommands(CommandList& list) {
    list.add("goal_by_player", reading({true, goalsByPlayer}));
    list.add("goal_update", {true, updateGoal});
    list.add("goal_reject", {true, discardGoal});
    list.add("player_missions_get_log", reading({true, missionLogs}));
    list.add("player_mission_reject", {true, declineMission});
}

} // namespace zq::server
