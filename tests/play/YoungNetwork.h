#pragma once
// A player's stored network cut down to its first seven nodes and the edges between them, as a new player's is when
// the first missions open.
#include <SQLiteCpp/Statement.h>
#include <cstdint>

#include "server/Store.h"

namespace zq::test {

inline void keepAYoungNetwork(server::Store& store, int64_t player) {
    for (const char* sql : {"DELETE FROM nodes WHERE player_id = ?1 AND ord >= 7",
                            "DELETE FROM edges WHERE player_id = ?1 AND (a NOT IN (SELECT id FROM nodes WHERE "
                            "player_id = ?1) OR b NOT IN (SELECT id FROM nodes WHERE player_id = ?1))"}) {
        SQLite::Statement q(store.db(), sql);
        q.bind(1, player);
        q.exec();
    }
}

} // namespace zq::test
