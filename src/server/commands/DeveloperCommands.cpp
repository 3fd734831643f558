// The makers' commands: only an account with the developer right may use them.
#include "server/FightList.h"
#include "server/MissionEdits.h"
#include "server/commands/Command.h"

namespace zq::server {

namespace {
// Rows of the fight list at most.
constexpr int kFightListLimit = 200;

// The right is checked before any parameter is read, so an account without it is refused before
// the edit is built or stored.
std::string saveMission(CommandContext& c) {
    c.developer();
    MissionEdit edit;
    edit.missionId = c.request.integer32("id_mission");
    // Headquarters coordinates are whole thousandths of a degree: 12.5 degrees east arrives as
    // 12500.
    edit.longitudeX1000 = c.request.integer32("hq_x");
    edit.latitudeX1000 = c.request.integer32("hq_y");
    edit.country = c.request.integer32("country");
    edit.layout = c.request.text("net");
    edit.nodes = c.request.text("nodes");
    // The one parameter with a fallback: a request without it gives an empty text.
    edit.programs = c.request.textOr("programs", "");
    edit.maxLootGold = c.request.integer32("max_loot_gold");
    edit.maxLootBcoins = c.request.integer32("max_loot_bcoins");
    saveMissionEdit(c.store, c.tables, edit);
    return "ok";
}
} // namespace

void addDeveloperCommands(CommandList& list) {
    // The `true` only demands a session, not the developer right, so each handler here has to call
    // developer() itself.
    list.add("mission_save", {true, saveMission});
    list.add("fight_list_for_replays", {true, [](CommandContext& c) {
                                            c.developer();
                                            return fightListText(c.store, kFightListLimit);
                                        }});
}

} // namespace zq::server
