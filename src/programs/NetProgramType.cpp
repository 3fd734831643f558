/*
 * Holds the fixed facts about each program type in one constant table and answers questions about
 * a type from it. Category, priority, text key and sprite are read directly by type value, while
 * server ids go through two maps built from the same table on first use. Level-dependent answers
 * come from the properties objects of NetProgramSettings, which may be created by the call. Those
 * objects use the direct lookups in their own constructors, so the direct lookups must not depend
 * on the settings.
 */
#include "programs/NetProgramType.h"

#include <array>
#include <map>
#include <stdexcept>

#include "core/text/ML.h"
#include "network/tables/NetNodeType.h"
#include "programs/NetProgramSettings.h"

namespace zq {

namespace {

using T = NetProgramType;
using C = NetProgramCategory;

// The strings are never null; an empty one means the type has no text key or no sprite. The AI
// rows, for example, have a text key but no sprite.
struct MasterRow {
    int serverId; // 0: none
    C category;
    int priority;
    const char* textKey;
    const char* sprite;
};

// Must equal the number of rows. A larger value would compile but fill the rest with null strings,
// and it would also let the range checks accept those rows.
constexpr int typeCount = 24;

// By NetProgramType value.
constexpr std::array<MasterRow, typeCount> masterTable{{
    {0, C::NetVirus, 1, "", ""},
    {3, C::NetVirus, 1, "BEAMCANNON", "ion_cannon"},
    {4, C::NetVirus, 2, "SHURIKEN", "shuriken"},
    {5, C::NetVirus, 3, "WORMS", "worms"},
    {6, C::NetVirus, 5, "BLASTER", "blaster"},
    {7, C::NetVirus, 6, "SHOCKER", "shock"},
    {8, C::NetDiscreetVirus, 49, "DATALEECH", "dataleach"},
    {9, C::NetVirus, 4, "BATTERINGRAM", "battering_ram"},
    {10, C::NetVirus, 10, "MANIAC", "maniac"},
    {11, C::NetVirus, 50, "ICEWALL", "icewall"},
    {12, C::NetVirus, 52, "PROTECTOR", "protector"},
    {13, C::NetSecurity, 1, "", ""},
    {14, C::NetSecurity, 5, "", ""},
    {15, C::NetSecurity, 5, "", ""},
    {0, C::NetSecurity, 10, "", ""},
    {16, C::NetSecurity, 10, "", ""},
    {17, C::NetSecurity, 1, "", ""},
    {18, C::NetStealthVirus, 1, "ACCESS", "access"},
    {19, C::NetStealthVirus, 1, "PORTAL", "portal"},
    {20, C::NetStealthVirus, 1, "WRAITH", "wraith"},
    {21, C::NetVirus, 1, "KRAKEN", "kraken"},
    {22, C::NetAI, 10, "AIOFFENSIVE", ""},
    {23, C::NetAI, 10, "AIDEFENSIVE", ""},
    {24, C::NetAI, 10, "AISTEALTH", ""},
}};

// Stricter than Row: value 0 has a row but does not count as a type here.
bool InTable(T type) {
    int v = static_cast<int>(type);
    return v > 0 && v < typeCount;
}

// Accepts 0 as well, so the attributes of the first row can be read; values outside the table
// throw instead of reading past the array.
const MasterRow& Row(T type) {
    int v = static_cast<int>(type);
    if (v < 0 || v >= typeCount) throw std::out_of_range("program type " + std::to_string(v));
    return masterTable[static_cast<size_t>(v)];
}

// The two maps are inverses of each other as long as no server id occurs twice. With a duplicate,
// emplace would keep the first type and the later one would have no id in either map.
struct IdMaps {
    std::map<int, T> idToProgramTypeDict;
    std::map<T, int> programTypeToIdDict;
    IdMaps() {
        // Server ids cannot be computed from the type value: row 13 has id 15, row 14 has none and
        // row 15 has id 16. Rows with id 0 are left out of both maps.
        for (int v = 1; v < typeCount; ++v)
            if (masterTable[static_cast<size_t>(v)].serverId != 0)
                idToProgramTypeDict.emplace(masterTable[static_cast<size_t>(v)].serverId, static_cast<T>(v));
        for (const auto& [id, type] : idToProgramTypeDict)
            programTypeToIdDict.emplace(type, id);
    }
};

const IdMaps& Maps() {
    // Built on the first call and shared afterwards; C++ guarantees a single initialization even
    // when threads meet here.
    static const IdMaps maps;
    return maps;
}

} // namespace

// For callers that know the type has a server id. A type whose row holds 0 throws
// std::logic_error, so 0 is never returned as an id.
int NetProgramTypeUtils::GetNetProgramTypeId(NetProgramType type) {
    const auto& dict = Maps().programTypeToIdDict;
    auto it = dict.find(type);
    if (it == dict.end())
        throw std::logic_error("program type " + std::to_string(static_cast<int>(type)) + " has no server id");
    return it->second;
}

bool NetProgramTypeUtils::GetNetProgramTypeById(int serverId, NetProgramType& type) {
    const auto& dict = Maps().idToProgramTypeDict;
    auto it = dict.find(serverId);
    if (it == dict.end()) {
        // The output is set even on failure, so a caller must test the result and not the type.
        // Ignoring it would make an unknown id look like Vir_Worms.
        type = NetProgramType::Vir_Worms;
        return false;
    }
    type = it->second;
    return true;
}

bool NetProgramTypeMethods::IsAI(NetProgramType type) {
    return type == T::AI_Offensive || type == T::AI_Defensive || type == T::AI_Stealth;
}

// Nonexistent is the answer for each type that is not an AI, so the result can be compared without
// calling IsAI first.
NetNodeType NetProgramTypeMethods::AssociatedAiNodeType(NetProgramType type) {
    switch (type) {
    case T::AI_Offensive:
        return NetNodeType::AIOffensive;
    case T::AI_Defensive:
        return NetNodeType::AIDefensive;
    case T::AI_Stealth:
        return NetNodeType::AIStealth;
    default:
        return NetNodeType::Nonexistent;
    }
}

NetProgramCategory NetProgramTypeMethods::GetProgramCategory(NetProgramType type) {
    return Row(type).category;
}

int NetProgramTypeMethods::DefaultPriority(NetProgramType type) {
    return Row(type).priority;
}

const char* NetProgramTypeMethods::TextKey(NetProgramType type) {
    return Row(type).textKey;
}

const char* NetProgramTypeMethods::SpriteName(NetProgramType type) {
    return Row(type).sprite;
}

NetProgramProperties* NetProgramTypeMethods::GetProgramProperties(NetProgramType type) {
    // Tested before CheckInstance, so a value outside the table does not cause a settings object
    // to be created.
    if (!InTable(type)) return nullptr;
    return NetProgramSettings::CheckInstance().PropertiesOf(type);
}

bool NetProgramTypeMethods::HasHigherLevel(NetProgramType type, int actLevel) {
    auto* props = GetProgramProperties(type);
    // Levels count from 1, so with five levels in the table level 4 gives true and level 5 gives
    // false. A type without properties, or whose levels were not loaded, has no higher level.
    return props && actLevel < props->levelCount();
}

// Builds the rows as parallel lists: entry i of the icons, names, values, factors and suffixes
// describes one row. The values are a whole column indexed by level - 1, copied into the result.
// Security types and values outside the table give empty lists.
ProgramStats NetProgramTypeMethods::GetProgramStats(NetProgramType type) {
    ProgramStats stats;
    if (!InTable(type) || GetProgramCategory(type) == C::NetSecurity) return stats;
    NetProgramProperties* props = GetProgramProperties(type);
    if (!props) return stats;

    const std::string seconds = "programStats_suffix_seconds";
    const std::string perSecond = "programStats_suffix_perSecond";
    // Suffix terms are translated; "#", "%" and the literal ones are not.
    auto add = [&](std::string icon, std::string term, const std::vector<int>* column, float koef, std::string suffix) {
        stats.statIconNames.push_back(std::move(icon));
        stats.statNames.push_back(term.empty() ? std::string() : ML::Text(term));
        stats.statValues.push_back(column ? *column : std::vector<int>{});
        stats.multiplyKoefs.push_back(koef);
        stats.suffixes.push_back(suffix == seconds || suffix == perSecond ? ML::Text(suffix) : suffix);
    };
    // A blank row that still takes a place, so that the disk size or revive rows after it begin at
    // the fourth position.
    auto empty = [&] { add("", "", nullptr, 1, ""); };
    // The suffix parameter lets a type add its own literal text after the number; Vir_Kraken does
    // so.
    auto strength = [&](std::string suffix = "") {
        add("program_stats_strength", "programStats_strength", &props->strength, 1, std::move(suffix));
    };
    auto installTime = [&] {
        add("program_stats_install_time", "programStats_installTime", &props->installTime_I, 0.1f, seconds);
    };
    auto compileRows = [&] {
        add("program_stats_disk_size", "programStats_diskSpace", &props->size, 1, "");
        add("program_stats_compilation_time", "programStats_compilationTime", &props->compileTime, 1, "#");
        add("program_stats_compilation_cost", "programStats_compilationPrice", &props->compilePrice, 1, "");
    };
    // The AI types show the compile time and price columns under revive names, and have no disk
    // size row.
    auto reviveRows = [&] {
        add("program_stats_compilation_time", "programStats_reviveTime", &props->compileTime, 1, "#");
        add("program_stats_compilation_cost", "programStats_revivePrice", &props->compilePrice, 1, "");
    };
    // Needed for columns that exist only in a derived class, which props, a base pointer, cannot
    // reach.
    auto& s = NetProgramSettings::CheckInstance();

    switch (type) {
    case T::Vir_IonCannon:
    case T::Vir_Shuriken:
    case T::Vir_BatteringRam:
    case T::Vir_Maniac:
        strength();
        installTime();
        empty();
        compileRows();
        break;
    case T::Vir_Kraken:
        strength(" (1-5x)");
        installTime();
        empty();
        compileRows();
        break;
    case T::Vir_IceWall:
        // For this type the strength column is shown as a buffer size.
        add("program_stats_buffer_size", "programStats_bufferSize", &props->strength, 1, "");
        installTime();
        empty();
        compileRows();
        break;
    case T::Vir_Worms:
        strength();
        // Takes the place of the blank row used by simpler types, so there are still six rows and
        // the compile rows stay in the same positions.
        add("program_stats_regeneration", "programStats_duplicationTime", &s.virProps_Worms_Inspector.duplicationTime_I,
            0.1f, seconds);
        installTime();
        compileRows();
        break;
    case T::Vir_Blaster:
        strength();
        add("program_stats_stun", "programStats_disableDuration", &s.virProps_Blaster_Inspector.stunDuration_I, 0.1f,
            seconds);
        installTime();
        compileRows();
        break;
    case T::Vir_Shock:
        add("program_stats_stun", "programStats_freezeTime", &s.virProps_Shock_Inspector.stunDuration_I, 0.1f, seconds);
        installTime();
        empty();
        compileRows();
        break;
    case T::Vir_Protector:
        add("program_stats_buffer_size", "programStats_bufferSize", &props->strength, 1, "");
        add("program_stats_regeneration", "programStats_regeneration", &s.virProps_Protector_Inspector.regenSpeedPerc,
            1, "%");
        installTime();
        compileRows();
        break;
    case T::DVir_DataLeech:
        add("program_stats_visibility", "programStats_visibility", &s.dvirProps_DataLeech_Inspector.visibility, 1,
            perSecond);
        add("program_stats_download", "programStats_downloadBoost", &s.dvirProps_DataLeech_Inspector.uploadBoost, 1,
            "%");
        installTime();
        compileRows();
        break;
    case T::SVir_Access:
    case T::SVir_Portal:
    case T::SVir_Wraith:
        // The cast is valid because PropertiesOf returns a class derived from NetSVirProps for
        // these three types. A type added to this group must derive from it too.
        add("program_stats_visibility", "programStats_visibility",
            &static_cast<NetProgramSettings::NetSVirProps*>(props)->visibility, 1, perSecond);
        installTime();
        empty();
        compileRows();
        break;
    case T::AI_Offensive:
    case T::AI_Defensive:
        strength();
        installTime();
        empty();
        reviveRows();
        break;
    case T::AI_Stealth:
        add("program_stats_visibility", "programStats_visibility", &s.aiProps_Stealth_Inspector.visibility_install, 1,
            perSecond);
        installTime();
        add("program_stats_visibility", "programStats_stealthAi_crackingVisibility",
            &s.aiProps_Stealth_Inspector.visibility_wraithing, 1, perSecond);
        // The base column shotDelay_I serves as the cracking time here. It holds tenths of a
        // second, hence the factor 0.1.
        add("program_stats_install_time", "programStats_stealthAi_crackingTime", &props->shotDelay_I, 0.1f, seconds);
        reviveRows();
        break;
    default:
        break;
    }
    return stats;
}

// Translates on each call, so the text follows whatever ML::Text returns at that moment. A blocker
// without a case gives an empty string, which callers can take as no message.
std::string ProgramEvolvementBlockerMethods::ErrorString(ProgramEvolvementBlocker blocker) {
    using B = ProgramEvolvementBlocker;
    switch (blocker) {
    case B::EvolverUpgrading:
        return ML::Text("cannotEvolveProgram_evolverUpgrading");
    case B::ThisProgramAlreadyBeingEvolved:
        return ML::Text("cannotEvolveProgram_programAlreadyEvolving");
    case B::SomeProgramAlreadyBeingEvolved:
        return ML::Text("cannotEvolveProgram_otherProgramAlreadyEvolving");
    case B::NoHigherLevel:
        return ML::Text("cannotEvolveProgram_noHigherLevel");
    case B::InsufficientEvolverLevel:
        return ML::Text("cannotEvolveProgram_lowEvolverLevel");
    case B::HierarchicalDependenciesNotSatisfied:
        return ML::Text("cannotEvolveProgram_dependenciesNotSatisfied");
    case B::LowResources:
        return ML::Text("notEnoughBCoins_raw");
    default:
        return {};
    }
}

} // namespace zq
