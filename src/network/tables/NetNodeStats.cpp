#include "network/tables/NetNodeStats.h"

#include "core/text/ML.h"
#include "network/tables/NetNodeProperties.h"
#include "network/tables/NetNodeSettings.h"

namespace zq {

std::vector<NetNodeStatRow> NetNodeTypeMethods::GetNodeStats(NetNodeType type) {
    using T = NetNodeType;
    using S = NetNodeSettings;
    std::vector<NetNodeStatRow> rows;
    if (type == T::Nonexistent || static_cast<int>(type) < 0 || static_cast<int>(type) >= kNetNodeTypesWithRecords)
        return rows;
    auto row = [&rows](const char* icon, const char* name, const std::vector<int>& values, std::string suffix = "") {
        rows.push_back({icon, ML::Text(name), &values, std::move(suffix)});
    };
    row("program_stats_firewall", "nodeStats_firewall", S::nodeProps(type).firewall);
    switch (type) {
    case T::Core:
        row("program_stats_max_nodes", "nodeStats_maxNodes", S::nodeProps_Core().totalNodes);
        row("program_stats_production_speed_dollars", "nodeStats_storageCapacity", S::nodeProps_Core().capacityMoney);
        row("program_stats_compilation_cost", "nodeStats_storageCapacity", S::nodeProps_Core().capacityBCoins);
        break;
    case T::Connection:
        rows.clear();
        row("program_stats_max_nodes", "nodeStats_netConnectionReach", S::nodeProps_Connection().reachArr,
            " " + ML::Text("nodeStats_suffix_connectionReach"));
        break;
    case T::Farm:
        row("program_stats_production_speed_dollars", "nodeStats_productionLimit", S::nodeProps_Farm().capacity);
        row("program_stats_production_speed_dollars2", "nodeStats_productionSpeed",
            S::nodeProps_Farm().productionPerHour, ML::Text("nodeStats_suffix_perHour"));
        break;
    case T::BitcoinMine:
        row("program_stats_compilation_cost", "nodeStats_productionLimit", S::nodeProps_BitcoinMine().capacity);
        row("program_stats_production_speed_bcoins2", "nodeStats_productionSpeed",
            S::nodeProps_BitcoinMine().productionPerHour, ML::Text("nodeStats_suffix_perHour"));
        break;
    case T::Database:
        row("program_stats_production_speed_dollars", "nodeStats_storageCapacity", S::nodeProps_Database().capacity);
        break;
    case T::BitcoinMixer:
        row("program_stats_compilation_cost", "nodeStats_storageCapacity", S::nodeProps_BitcoinMixer().capacity);
        break;
    case T::Scanner:
        row("program_stats_visibility", "nodeStats_sensitivity", S::nodeProps_Scanner().sensitivity, "%");
        break;
    case T::AIStealth:
        row("program_stats_visibility", "nodeStats_sensitivity", S::nodeProps_AIStealth().sensitivity, "%");
        break;
    case T::Library:
        row("program_stats_disk_size", "nodeStats_libraryCapacity", S::nodeProps_Library().capacity);
        break;
    default:
        break;
    }
    return rows;
}

} // namespace zq
