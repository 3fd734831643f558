/*
 * Holds the fixed facts about node types: which count as security or AI, where their properties
 * and visuals come from, their server ids and their statistics rows. The id functions share one
 * pair of maps built on first use. GetNodeStats reads the settings tables and the program
 * properties, and hands out pointers to their columns instead of copies, so its rows are good only
 * as long as those tables live.
 */
#include "network/tables/NetNodeType.h"

#include <map>
#include <stdexcept>
#include <string>

#include "core/text/ML.h"
#include "fight/NetFightControls.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/tables/NetNodeSettings.h"
#include "programs/NetProgramSettings.h"

namespace zq {

namespace {
struct Maps {
    std::map<int, NetNodeType> idToNodeTypeDict;
    std::map<NetNodeType, int> nodeTypeToIdDict;
    Maps() {
        using T = NetNodeType;
        const std::pair<int, T> pairs[] = {
            {7, T::Core},           {8, T::Connection},    {11, T::Farm},          {12, T::Database},
            {13, T::BitcoinMine},   {14, T::BitcoinMixer}, {15, T::SecurityUnit1}, {16, T::SecurityUnit2},
            {17, T::SecurityUnit3}, {18, T::Scanner},      {21, T::CodeGate},      {22, T::Compiler},
            {23, T::Evolver},       {24, T::Library},      {26, T::SecurityUnit4}, {27, T::AIOffensive},
            {28, T::AIDefensive},   {29, T::AIStealth},
        };
        for (auto& [id, type] : pairs)
            idToNodeTypeDict[id] = type;
        // The reverse map is derived from the first one, so the two cannot disagree. Were a type
        // listed under two ids, the higher id would win here, as the loop runs in ascending id
        // order.
        for (auto& [id, type] : idToNodeTypeDict)
            nodeTypeToIdDict[type] = id;
    }
};
const Maps& maps() {
    static const Maps m;
    return m;
}
} // namespace

// SecurityUnit3 does not count here, so a caller that means it too must test for it separately.
bool NetNodeTypeMethods::IsSecurity(NetNodeType type) {
    return type == NetNodeType::SecurityUnit1 || type == NetNodeType::SecurityUnit2 ||
           type == NetNodeType::SecurityUnit4;
}

bool NetNodeTypeMethods::IsAI(NetNodeType type) {
    return type == NetNodeType::AIOffensive || type == NetNodeType::AIDefensive || type == NetNodeType::AIStealth;
}

NetNodeProperties& NetNodeTypeMethods::GetNodeProperties(NetNodeType type) {
    return NetNodeSettings::nodeProps(type);
}

// The record keeps ownership; the result is null when the record holds no visual properties.
NetNodeVisualProperties* NetNodeTypeMethods::GetVisualProperties(NetNodeType type) {
    return GetNodeProperties(type).visualProps.get();
}

namespace {
// The returned reference must outlive the call because GetNodeStats stores its address, hence the
// static empty vector for a type without properties. Such a row still appears, with a column of no
// entries.
const std::vector<int>& strengthOf(NetProgramType type) {
    static const std::vector<int> none;
    NetProgramProperties* p = NetProgramTypeMethods::GetProgramProperties(type);
    return p ? p->strength : none;
}
} // namespace

void NetNodeTypeMethods::GetNodeStats(NetNodeType type, std::vector<std::string>& statIconNames,
                                      std::vector<std::string>& statNames,
                                      std::vector<const std::vector<int>*>& statValues,
                                      std::optional<std::vector<std::string>>& suffixes) {
    using T = NetNodeType;
    statIconNames.clear();
    statNames.clear();
    statValues.clear();
    suffixes.reset();
    std::vector<std::string> suffixList;
    // Adds one entry to all four lists, which keeps their indices aligned. It stores the address
    // of values, so it must be given a vector that lives on after this function; a temporary would
    // leave a dangling pointer.
    auto row = [&](const char* icon, const char* name, const std::vector<int>& values, std::string suffix = {}) {
        statIconNames.emplace_back(icon);
        statNames.push_back(ML::Text(name));
        statValues.push_back(&values);
        suffixList.push_back(std::move(suffix));
    };
    auto firewall = [&](const NetNodeProperties& p) {
        row("program_stats_firewall", "nodeStats_firewall", p.firewall);
    };
    bool withSuffixes = true;
    switch (type) {
    case T::Core: {
        auto& p = NetNodeSettings::nodeProps_Core();
        firewall(p);
        row("program_stats_max_nodes", "nodeStats_maxNodes", p.totalNodes);
        row("program_stats_production_speed_dollars", "nodeStats_storageCapacity", p.capacityMoney);
        row("program_stats_compilation_cost", "nodeStats_storageCapacity", p.capacityBCoins);
        // The stealth detection is the same at every level; the column is made afresh on each call.
        static std::vector<int> stealthDetection;
        // One entry per firewall level, with decimals cut off: three levels and a speed of 2.7
        // would give 2, 2, 2. The vector is static because the row keeps its address, so a later
        // call for Core rewrites the column that earlier rows point to.
        stealthDetection.assign(p.firewall.size(), static_cast<int>(NetFightControls::stealthBarFillSpeed));
        row("program_stats_visibility", "nodeStats_stealthDetection", stealthDetection,
            ML::Text("nodeStats_suffix_perSecond"));
        break;
    }
    case T::Connection:
        row("program_stats_max_nodes", "nodeStats_netConnectionReach", NetNodeSettings::nodeProps_Connection().reachArr,
            " " + ML::Text("nodeStats_suffix_connectionReach"));
        break;
    case T::Farm:
    case T::BitcoinMine: {
        // The cast to the shared base gives both branches one type, so p refers to the table's
        // record and not to a copy.
        auto& p = type == T::Farm
                      ? static_cast<NetNodeSettings::NetNodeProps_Production&>(NetNodeSettings::nodeProps_Farm())
                      : NetNodeSettings::nodeProps_BitcoinMine();
        bool gold = type == T::Farm;
        firewall(p);
        row(gold ? "program_stats_production_speed_dollars" : "program_stats_compilation_cost",
            "nodeStats_productionLimit", p.capacity);
        row(gold ? "program_stats_production_speed_dollars2" : "program_stats_production_speed_bcoins2",
            "nodeStats_productionSpeed", p.productionPerHour, ML::Text("nodeStats_suffix_perHour"));
        break;
    }
    case T::Database:
    case T::BitcoinMixer: {
        auto& p = type == T::Database
                      ? static_cast<NetNodeSettings::NetNodeProps_Storage&>(NetNodeSettings::nodeProps_Database())
                      : NetNodeSettings::nodeProps_BitcoinMixer();
        firewall(p);
        row(type == T::Database ? "program_stats_production_speed_dollars" : "program_stats_compilation_cost",
            "nodeStats_storageCapacity", p.capacity);
        // The gathered empty strings are dropped and the caller gets no suffix list.
        withSuffixes = false;
        break;
    }
    case T::SecurityUnit1:
    case T::SecurityUnit2:
    case T::SecurityUnit4: {
        firewall(GetNodeProperties(type));
        row("program_stats_strength", "nodeStats_strength", strengthOf(NetNodeFightController::OwnProgramType(type)));
        withSuffixes = false;
        break;
    }
    case T::SecurityUnit3:
        firewall(GetNodeProperties(type));
        row("program_stats_buffer_size", "nodeStats_protection", strengthOf(NetProgramType::Sec_Guardian));
        withSuffixes = false;
        break;
    case T::Scanner:
    case T::AIStealth: {
        firewall(GetNodeProperties(type));
        const std::vector<int>& sensitivity = type == T::Scanner ? NetNodeSettings::nodeProps_Scanner().sensitivity
                                                                 : NetNodeSettings::nodeProps_AIStealth().sensitivity;
        row("program_stats_visibility", "nodeStats_sensitivity", sensitivity, "%");
        break;
    }
    case T::CodeGate: {
        firewall(GetNodeProperties(type));
        row("program_stats_buffer_size", "nodeStats_codeStrength", strengthOf(NetProgramType::Sec_CodeGate));
        static const std::vector<int> noFilter;
        // The cast gives null when there are no properties or they are of another class; the
        // filter row is then still added, with an empty column.
        auto* gate = dynamic_cast<NetProgramSettings::NetSecProps_CodeGate*>(
            NetProgramTypeMethods::GetProgramProperties(NetProgramType::Sec_CodeGate));
        row("program_stats_regeneration", "nodeStats_filter", gate ? gate->filterPercent : noFilter, "%");
        break;
    }
    case T::Library:
        firewall(GetNodeProperties(type));
        row("program_stats_disk_size", "nodeStats_libraryCapacity", NetNodeSettings::nodeProps_Library().capacity);
        withSuffixes = false;
        break;
    case T::AIOffensive:
    case T::AIDefensive:
        firewall(GetNodeProperties(type));
        row("program_stats_strength", "programStats_strength",
            strengthOf(NetNodeFightController::OwnProgramType(type)));
        withSuffixes = false;
        break;
    case T::CorporateNode:
    case T::AdminNode:
    case T::Jammer:
    case T::PowerSystem:
    case T::Compiler:
    case T::Evolver:
    case T::QuantumNode:
    case T::Firewall:
        firewall(GetNodeProperties(type));
        withSuffixes = false;
        break;
    // Nonexistent and values outside the enumeration end here, with all lists empty.
    default:
        withSuffixes = false;
        break;
    }
    // For Core this hands over five suffixes, four empty and the last the per-second text,
    // matching its five rows.
    if (withSuffixes) suffixes = std::move(suffixList);
}

// Types without a pair in the table, such as Jammer or Firewall, end in the exception.
int NetNodeTypeUtils::GetNetNodeTypeId(NetNodeType type) {
    auto it = maps().nodeTypeToIdDict.find(type);
    if (it == maps().nodeTypeToIdDict.end())
        throw std::out_of_range("node type " + std::to_string(static_cast<int>(type)) + " has no server id");
    return it->second;
}

bool NetNodeTypeUtils::GetNetNodeTypeById(int netNodeTypeId, NetNodeType& netNodeType) {
    auto it = maps().idToNodeTypeDict.find(netNodeTypeId);
    // Core is also the answer for id 7, so only the return value tells a miss: id 25 gives Core
    // and false, id 7 gives Core and true.
    netNodeType = it == maps().idToNodeTypeDict.end() ? NetNodeType::Core : it->second;
    return it != maps().idToNodeTypeDict.end();
}

} // namespace zq
