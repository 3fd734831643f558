// What the player buys: skins for credits, and credit packs and the special offer from the platform's store.
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>
#include <optional>

#include "core/util/DelimitedText.h"
#include "server/Store.h"
#include "server/commands/Command.h"
#include "server/tables/GameTables.h"

namespace zq::server {

namespace {

constexpr int firstNodesSkin = 100;
constexpr int skinsPerKind = 100;

struct SkinRow {
    int price = 0;
    int repNeeded = 0;
};

std::optional<SkinRow> skinRow(const GameTables& tables, int serverId) {
    for (const auto& record : Delimited::split(tables.skinsText().text, ';')) {
        if (record.empty()) continue;
        DelimitedText f(record, ',', "skin");
        if (f.intOr(0, -1) == serverId) return SkinRow{f.intOr(2, 0), f.intOr(3, 0)};
    }
    return std::nullopt;
}

bool ownsSkin(CommandContext& c, int64_t player, int serverId) {
    SQLite::Statement q(c.store.db(), "SELECT 1 FROM player_skins WHERE player_id = ? AND skin = ?");
    q.bind(1, player);
    q.bind(2, serverId);
    return q.executeStep();
}

std::string buySkin(CommandContext& c) {
    const int64_t player = c.ownPlayer("id");
    const int serverId = c.request.integer32("id_skin");
    const auto row = skinRow(c.tables, serverId);
    if (!row) throw CommandError(ErrorKind::Unknown, "no such skin");
    if (ownsSkin(c, player, serverId)) return "ok";
    SQLite::Statement q(c.store.db(), "SELECT credits, max(reputation, max_reputation) FROM players WHERE id = ?");
    q.bind(1, player);
    if (!q.executeStep()) throw CommandError(ErrorKind::Unknown, "no such player");
    if (q.getColumn(1).getInt() < row->repNeeded) throw CommandError(ErrorKind::Unknown, "reputation too low");
    if (q.getColumn(0).getInt64() < row->price) throw CommandError(ErrorKind::Unknown, "not enough credits");
    SQLite::Statement pay(c.store.db(), "UPDATE players SET credits = credits - ? WHERE id = ?");
    pay.bind(1, row->price);
    pay.bind(2, player);
    pay.exec();
    SQLite::Statement own(c.store.db(), "INSERT INTO player_skins(player_id, skin) VALUES(?, ?)");
    own.bind(1, player);
    own.bind(2, serverId);
    own.exec();
    return "ok";
}

// A combination may hold the free skins, bought ones and the part the player wears already.
std::string setSkin(CommandContext& c) {
    const int64_t player = c.ownPlayer("id");
    const int combination = c.request.integer32("skin");
    if (combination < 0) throw CommandError(ErrorKind::Unknown, "no such skin");
    SQLite::Statement q(c.store.db(), "SELECT skin FROM players WHERE id = ?");
    q.bind(1, player);
    if (!q.executeStep()) throw CommandError(ErrorKind::Unknown, "no such player");
    const int current = q.getColumn(0).getInt();
    const int background = combination / skinsPerKind, nodes = combination % skinsPerKind;
    const bool backgroundOk = background == 0 || background == current / skinsPerKind ||
                              (skinRow(c.tables, background) && ownsSkin(c, player, background));
    const bool nodesOk = nodes == 0 || nodes == current % skinsPerKind ||
                         (skinRow(c.tables, firstNodesSkin + nodes) && ownsSkin(c, player, firstNodesSkin + nodes));
    if (!backgroundOk || !nodesOk) throw CommandError(ErrorKind::Unknown, "skin not owned");
    SQLite::Statement set(c.store.db(), "UPDATE players SET skin = ? WHERE id = ?");
    set.bind(1, combination);
    set.bind(2, player);
    set.exec();
    return "ok";
}

} // namespace

std::string boughtSkinsText(CommandContext& c, int64_t player) {
    SQLite::Statement q(c.store.db(), "SELECT skin FROM player_skins WHERE player_id = ? ORDER BY skin");
    q.bind(1, player);
    std::string text;
    while (q.executeStep())
        text += std::to_string(q.getColumn(0).getInt()) + ";";
    return text;
}

void addStoreCommands(CommandList& list) {
    list.add("player_buy_skin", {true, buySkin});
    list.add("player_set_skin", {true, setSkin});
}

} // namespace zq::server
