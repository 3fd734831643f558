#pragma once
// Missions as the makers' editor left them: a saved mission replaces its record of the missions table, and every
// save raises the table's version, so that games download it again.
#include "server/tables/GameTables.h"

namespace zq::server {

class Store;

// The missions table with the saved missions in place of their records.
WireTable missionsTable(Store& store, const GameTables& tables);

// What the editor changes of a mission; the record's other fields stay as the table has them.
struct MissionEdit {
    int missionId = 0;
    int longitudeX1000 = 0, latitudeX1000 = 0;
    int country = 0;
    std::string layout, nodes, programs;
    int maxLootGold = 0, maxLootBcoins = 0;
};

// Replaces the mission's record; throws CommandError (InvalidTargetException) for a mission the table lacks.
void saveMissionEdit(Store& store, const GameTables& tables, const MissionEdit& edit);

} // namespace zq::server
