/*
 * Holds the fixed lists of node and program types and answers lookups in them by server id or by
 * file name. The table loaders walk these lists to know which files and columns to expect, and
 * keep pointers to the entries. Node entries refer to programs through their programId, and both
 * lists name the extra per-level columns in the order in which the values are stored and sent. A
 * failed lookup gives a null pointer, or false for a currency name, and leaves the error message
 * to the caller.
 */
#include "server/tables/Catalog.h"

namespace zq::server {

// The order of the entries matters: the loader uses it for the columns of node_limits.tsv and for
// the list of names that opens the node text, which therefore starts with 7,CORE;8,netCONNECTION.
// A type added here also needs its own file under nodes and a column in node_limits.tsv, or
// loading fails.
const std::vector<NodeTypeInfo>& nodeTypes() {
    // Built once, on the first call, and constant afterwards, so the addresses of the entries stay
    // valid while tables point at them.
    static const std::vector<NodeTypeInfo> types{
        {NodeId::Core,
         "core",
         "CORE",
         {"total_nodes", "capacity_gold", "capacity_bcoins", "connections_needed", "core_data", "download_speed_per_s"},
         0},
        {NodeId::Connection, "connection", "netCONNECTION", {"reach_hops"}, 0},
        {NodeId::Farm,
         "farm",
         "SERVERFARM",
         {"currency_produced", "capacity", "production_per_h", "download_speed_per_s"},
         0},
        {NodeId::Database, "database", "DATABASE", {"currency_stored", "capacity", "download_speed_per_s"}, 0},
        {NodeId::BitcoinMine,
         "bcoin_mine",
         "BCOINMINE",
         {"currency_produced", "capacity", "production_per_h", "download_speed_per_s"},
         0},
        {NodeId::BitcoinMixer, "bcoin_mixer", "BCOINMIXER", {"currency_stored", "capacity", "download_speed_per_s"}, 0},
        {NodeId::Sentry, "sentry", "SENTRY", {}, ProgramId::Sentry},
        {NodeId::BlackIce, "black_ice", "BLACKICE", {}, ProgramId::BlackIce},
        {NodeId::Guardian, "guardian", "GUARDIAN", {}, ProgramId::Guardian},
        {NodeId::Scanner, "scanner", "SCANNER", {"sensitivity_pct"}, 0},
        {NodeId::CodeGate, "code_gate", "CODEGATE", {}, ProgramId::CodeGate},
        {NodeId::Compiler, "compiler", "COMPILER", {}, 0},
        {NodeId::Evolver, "evolver", "EVOLVER", {}, 0},
        {NodeId::Library, "library", "PROGRAMLIBRARY", {"capacity"}, 0},
        {NodeId::Turret, "turret", "TURRET", {}, ProgramId::Turret},
        {NodeId::AIOffensive, "ai_offensive", "AIOFFENSIVE", {"range_hops"}, ProgramId::AIOffensive},
        {NodeId::AIDefensive, "ai_defensive", "AIDEFENSIVE", {"range_hops"}, ProgramId::AIDefensive},
        {NodeId::AIStealth,
         "ai_stealth",
         "AISTEALTH",
         {"range_hops", "sensitivity_pct", "node_switch_delay_ds", "scanning_duration_ds"},
         ProgramId::AIStealth},
    };
    return types;
}

// An entry can have at most four extras, because a level record reserves four places for them and
// the loader writes no more. Where the last value is true, the loader demands a shot delay of at
// least 1 in all levels.
const std::vector<ProgramTypeInfo>& programTypes() {
    using C = ProgramCategory;
    static const std::vector<ProgramTypeInfo> types{
        {3, "beam", "BEAMCANNON", C::Virus, {}, true},
        {4, "shuriken", "SHURIKEN", C::Virus, {}, true},
        {5, "worms", "WORMS", C::Virus, {"duplication_time_ds", "move_time_ds"}, true},
        {6, "blaster", "BLASTER", C::Virus, {"stun_duration_ds"}, true},
        {7, "shocker", "SHOCKER", C::Virus, {"stun_duration_ds"}, true},
        {8, "data_leech", "DATALEECH", C::DiscreetVirus, {"visibility_per_s", "upload_boost_pct"}, false},
        {9, "battering_ram", "BATTERINGRAM", C::Virus, {}, true},
        {10, "maniac", "MANIAC", C::Virus, {}, true},
        {11, "ice_wall", "ICEWALL", C::Virus, {}, false},
        {12, "protector", "PROTECTOR", C::Virus, {"regeneration_pct"}, false},
        {13, "sentry", "SENTRY", C::Security, {"su_buffer_damage_per_s", "move_time_ds"}, true},
        {14, "black_ice", "BLACKICE", C::Security, {}, true},
        {15, "guardian", "GUARDIAN", C::Security, {"ice_install_time_ds"}, false},
        {16, "code_gate", "CODEGATE", C::Security, {"filter_pct"}, false},
        {17, "turret", "TURRET", C::Security, {}, true},
        {18, "access", "ACCESS", C::StealthVirus, {"visibility_per_s"}, false},
        {19, "portal", "PORTAL", C::StealthVirus, {"visibility_per_s"}, false},
        {20, "wraith", "WRAITH", C::StealthVirus, {"visibility_per_s"}, false},
        {21, "kraken", "KRAKEN", C::Virus, {"duplication_time_ds", "move_time_ds"}, true},
        {22, "ai_offensive", "AIOFFENSIVE", C::AI, {"attackers_ai_lifetime_ds", "range_hops"}, true},
        {23, "ai_defensive", "AIDEFENSIVE", C::AI, {"attackers_ai_lifetime_ds", "range_hops"}, true},
        {24,
         "ai_stealth",
         "AISTEALTH",
         C::AI,
         {"attackers_ai_lifetime_ds", "range_hops", "visibility_install_per_s", "visibility_cracking_per_s"},
         true},
    };
    return types;
}

// The ids have gaps, such as the one from 8 to 11, so an id is no index into the list and the
// entries are compared one by one. The result points into the static list; the caller must not
// delete it.
const NodeTypeInfo* findNodeType(int serverId) {
    for (const auto& t : nodeTypes())
        if (t.serverId == serverId) return &t;
    return nullptr;
}

const NodeTypeInfo* findNodeTypeByFile(const std::string& file) {
    for (const auto& t : nodeTypes())
        if (t.file == file) return &t;
    return nullptr;
}

const ProgramTypeInfo* findProgramType(int serverId) {
    for (const auto& t : programTypes())
        if (t.serverId == serverId) return &t;
    return nullptr;
}

// The comparison is exact, including case. Some names stand in both lists with different ids:
// sentry is 15 as a node and 13 as a program, so the lookup must match the kind of id wanted.
const ProgramTypeInfo* findProgramTypeByFile(const std::string& file) {
    for (const auto& t : programTypes())
        if (t.file == file) return &t;
    return nullptr;
}

// On an unknown name id keeps the value the caller gave it.
bool currencyByName(const std::string& name, int& id) {
    if (name == "gold")
        id = static_cast<int>(Currency::Gold);
    else if (name == "bcoins")
        id = static_cast<int>(Currency::Bitcoins);
    else if (name == "credits")
        id = static_cast<int>(Currency::Credits);
    else
        return false;
    return true;
}

} // namespace zq::server
