// The developer login by name: whether a name exists, and the id of the player who bears it. The password is
// checked by the login that follows.
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "server/NameLogin.h"
#include "server/Store.h"
#include "server/commands/Command.h"

namespace zq::server {

namespace {

// The oldest player of that name, or none. Generated opponents are not accounts.
std::optional<int64_t> playerNamed(CommandContext& c) {
    const std::string& name = c.request.text("name");
    if (name.empty()) return std::nullopt;
    // Looked up by the alias index, which every holder of the name is in.
    SQLite::Statement q(c.store.db(), "SELECT id, name FROM players WHERE lower(name) = lower(?) AND generated = 0");
    q.bind(1, name);
    std::optional<int64_t> oldest;
    while (q.executeStep())
        if (q.getColumn(1).getString() == name)
            oldest = std::min(oldest.value_or(INT64_MAX), q.getColumn(0).getInt64());
    return oldest;
}

} // namespace

void addNameLoginCommands(CommandList& list) {
    list.add("player_exist", {false, [](CommandContext& c) { return std::string(playerNamed(c) ? "1" : "0"); }});
    list.add("dbg_get_users_id_by_name", {false, [](CommandContext& c) {
                                              std::optional<int64_t> id = playerNamed(c);
                                              return std::to_string(id.value_or(-1)) + ";";
                                          }});
}

} // namespace zq::server
