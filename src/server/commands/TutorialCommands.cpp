// The first tutorial's requests: where the player's headquarters stands on the globe, and the alias chosen with
// the progress it reaches. An alias names the player on the globe and in every ranking, so it is unique (compared
// without regard to case); a taken one is refused as a duplicate and the game asks for another.
#include <SQLiteCpp/Statement.h>

#include "server/Accounts.h"
#include "server/Store.h"
#include "server/commands/Command.h"

namespace zq::server {

namespace {
// Thousandths of a degree.
constexpr int maxLongitude = 180000, maxLatitude = 90000;
// Server country ids.
constexpr int firstCountry = 2, lastCountry = 172;

std::string setHqAndCountry(CommandContext& c) {
    const int64_t id = c.ownPlayer("id_player");
    const int x = c.request.integer32("hq_location_x");
    const int y = c.request.integer32("hq_location_y");
    const int country = c.request.integer32("id_country");
    if (x < -maxLongitude || x > maxLongitude || y < -maxLatitude || y > maxLatitude || country < firstCountry ||
        country > lastCountry)
        throw CommandError(ErrorKind::Unknown, "no such place");
    SQLite::Statement q(c.store.db(), "UPDATE players SET hq_x = ?, hq_y = ?, country = ? WHERE id = ?");
    q.bind(1, x);
    q.bind(2, y);
    q.bind(3, country);
    q.bind(4, id);
    q.exec();
    return "ok";
}

std::string setTutorialAndName(CommandContext& c) {
    const int64_t id = c.ownPlayer("id_player");
    const std::string& name = c.request.text("name");
    const int phase = c.request.integer32("tutorial");
    if (phase < 0) throw CommandError(ErrorKind::Unknown, "no such tutorial phase");
    setAlias(c.store, id, name, AliasStep::Choice);
    setTutorialProgress(c.store, id, phase);
    return "ok";
}
} // namespace

void addTutorialCommands(CommandList& list) {
    list.add("set_player_hq_and_country", {true, setHqAndCountry});
    list.add("tutorial_player_set_name", {true, setTutorialAndName});
}

} // namespace zq::server
