// The settings reply and the table downloads of the start scene, and the connection check.
#include <SQLiteCpp/Statement.h>

#include "server/MissionEdits.h"
#include "server/Store.h"
#include "server/Wire.h"
#include "server/commands/Command.h"
#include "server/tables/GameTables.h"

namespace zq::server {

namespace {
// Sections of the settings reply the game does not read still carry the three-field form.
std::string versioned(const std::string& name, int version) {
    // A section called hints at version 7 comes out as "hints,0,7"; the middle field is 0 for
    // every section built here.
    return name + ",0," + std::to_string(version);
}

// Joins fixed sections, then the configured settings, then the top player's name. The time and the
// languages carry no name, so only their place in the list marks them: a section added or dropped
// ahead of them shifts both.
std::string settingsReply(CommandContext& c) {
    const GameTables& t = c.tables;
    std::string languages;
    // Two languages give "de:5,en:3" as one section; the comma goes before each entry but the
    // first, and no translations leave the section empty.
    for (const auto& [code, table] : t.translations())
        languages += (languages.empty() ? "" : ",") + code + ":" + std::to_string(table.version);
    std::vector<std::string> sections{
        "zerlinq,server,1",
        versioned("reserved", 0),
        versioned("node_types", t.nodeTypesText().version),
        versioned("other_tables", t.otherTablesVersion()),
        versioned("program_types", t.programTypesText().version),
        versioned("reserved", 0),
        versioned("hints", t.hintsText().version),
        versioned("news", t.newsText().version),
        versioned("missions", missionsTable(c.store, t).version),
        versioned("world_news", t.worldNewsText().version),
        versioned("reserved", 0),
        formatTime(c.now),
        languages,
    };
    // Only the value goes through escapeValue. The key is written raw, so a key holding a comma or
    // semicolon would break the reply's fields.
    for (const auto& [key, value] : t.settings())
        sections.push_back(key + "," + escapeValue(value));
    // Players without a name are passed over, and equal reputation goes to the lowest id, so the
    // answer is stable. With no named player the section is left out altogether.
    SQLite::Statement best(c.store.db(),
                           "SELECT name FROM players WHERE name != '' ORDER BY reputation DESC, id LIMIT 1");
    if (best.executeStep()) sections.push_back("world_news_best_hacker," + escapeValue(best.getColumn(0).getString()));
    std::string reply;
    for (size_t i = 0; i < sections.size(); ++i)
        reply += (i ? ";" : "") + sections[i];
    return reply;
}

// Takes a pointer to a GameTables getter and calls it on the request's own tables, so the text is
// read at each request and not copied when the command is registered.
Command table(const WireTable& (GameTables::*which)() const) {
    return {false, [which](CommandContext& c) { return (c.tables.*which)().text; }, true};
}
} // namespace

void addStartupCommands(CommandList& list) {
    list.add("app_setting_get_list", {false, settingsReply});
    list.add("i18n_translations_get_language", {false, [](CommandContext& c) {
                                                    const auto& all = c.tables.translations();
                                                    auto it = all.find(c.request.text("language_code"));
                                                    if (it == all.end())
                                                        throw CommandError(ErrorKind::Unknown, "no such language");
                                                    return it->second.text;
                                                }});
    list.add("get_node_types_and_levels", table(&GameTables::nodeTypesText));
    list.add("get_program_types_and_levels", table(&GameTables::programTypesText));
    list.add("hints_get_list", table(&GameTables::hintsText));
    list.add("news_get_list", table(&GameTables::newsText));
    // Missions cannot go through table(), since their text also depends on the store. The settings
    // reply takes its missions version from the same missionsTable call.
    list.add("missions_get_list", {false, [](CommandContext& c) { return missionsTable(c.store, c.tables).text; }});
    list.add("world_news_get_list", table(&GameTables::worldNewsText));
    list.add("get_experience_list", table(&GameTables::levelsText));
    list.add("builders_count_get_list", table(&GameTables::buildersText));
    list.add("skin_types_get_list", table(&GameTables::skinsText));
    list.add("goal_types_get_list", table(&GameTables::goalTypesText));
    list.add("shield_types_get_list", table(&GameTables::shieldsText));
    list.add("rank_get_list", table(&GameTables::ranksText));
    list.add("check_connectivity", reading({false, [](CommandContext&) { return std::string("ok"); }}));
}

} // namespace zq::server
