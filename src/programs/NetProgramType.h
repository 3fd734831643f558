#pragma once
// The kinds of program, their categories and states, the kinds of damage they deal, and the fixed facts of each
// kind: its server id, category, default priority, text key and icon. The values are stored in replays and
// compared by number; the server ids are those of the protocol's program-types table, records and queue texts.
#include <cstdint>
#include <string>
#include <vector>

namespace zq {

enum class NetNodeType;
class NetProgramProperties;

enum class NetProgramType : int32_t {
    Empty = 0,
    Vir_IonCannon = 1,
    Vir_Shuriken = 2,
    Vir_Worms = 3,
    Vir_Blaster = 4,
    Vir_Shock = 5,
    DVir_DataLeech = 6,
    Vir_BatteringRam = 7,
    Vir_Maniac = 8,
    Vir_IceWall = 9,
    Vir_Protector = 10,
    Sec_Sentry = 11,
    Sec_BlackIce = 12,
    Sec_Guardian = 13,
    Sec_GuardianIce = 14, // made by the Guardian inside a fight; it has no server id
    Sec_CodeGate = 15,
    Sec_Turret = 16,
    SVir_Access = 17,
    SVir_Portal = 18,
    SVir_Wraith = 19,
    Vir_Kraken = 20,
    AI_Offensive = 21,
    AI_Defensive = 22,
    AI_Stealth = 23,
};

enum class NetProgramCategory : int32_t {
    NetVirus = 0,         // attack viruses, installed on attacker-held nodes
    NetSecurity = 1,      // the defender's programs
    NetStealthVirus = 2,  // installed under stealth access before the Brute phase
    NetDiscreetVirus = 3, // the data leech
    NetAI = 4,
};

enum class NetProgramState : int32_t {
    Uninited = 0,
    Installing = 1,
    Running = 2,
    Suspended = 3,
    Duplicating = 4,
    Moving = 5,
    Uninstalled = 6,
};

enum class DamageSourceType : int32_t {
    DirectDamage = 0,    // applied every step without a packet (beams)
    SimplePacket = 1,    // ordinary packets
    CodeGateCracker = 2, // absorbed by programs only; never lowers a firewall
    Special = 3,
    HealingPacket = 4, // negative damage: raises a firewall up to its maximum
};

enum class ProgramEvolvementBlocker : int32_t {
    None = 0,
    EvolverNotBuilt = 1,
    EvolverUpgrading = 2,
    ThisProgramAlreadyBeingEvolved = 3,
    SomeProgramAlreadyBeingEvolved = 4,
    NoHigherLevel = 5,
    InsufficientEvolverLevel = 6,
    HierarchicalDependenciesNotSatisfied = 7,
    LowResources = 8,
};

namespace NetProgramTypeUtils {
// The protocol's id of a type. Empty and Sec_GuardianIce have none: asking for them throws std::logic_error.
int GetNetProgramTypeId(NetProgramType type);
// False for an id the client does not know; `type` is then Vir_Worms, and callers skip the record.
bool GetNetProgramTypeById(int serverId, NetProgramType& type);
} // namespace NetProgramTypeUtils

// The statistics rows that the program windows show for a type, as parallel lists. A row with an empty name is
// unused. The suffix "#" marks a duration, shown as a short time. Values are the per-level column, by level - 1.
struct ProgramStats {
    std::vector<std::string> statIconNames;
    std::vector<std::string> statNames;
    std::vector<std::vector<int>> statValues;
    std::vector<float> multiplyKoefs;
    std::vector<std::vector<float>> perLevelMultiplyKoefs; // always empty
    std::vector<std::string> suffixes;
};

namespace NetProgramTypeMethods {
bool IsAI(NetProgramType type);
// The node type of the same number for the AI types; Nonexistent for every other type.
NetNodeType AssociatedAiNodeType(NetProgramType type);
NetProgramCategory GetProgramCategory(NetProgramType type);
// The type's table and fixed attributes in this scene; none for Empty and values outside the table.
NetProgramProperties* GetProgramProperties(NetProgramType type);
// Whether the table has a level above actLevel.
bool HasHigherLevel(NetProgramType type, int actLevel);
ProgramEvolvementBlocker GetEvolvementBlocker(NetProgramType type);
ProgramStats GetProgramStats(NetProgramType type);

// The fixed facts of the master table.
int DefaultPriority(NetProgramType type);
// "BEAMCANNON" and so on; "" for the security types and Empty.
const char* TextKey(NetProgramType type);
// The icon in the program atlas; "" for the security and AI types and Empty.
const char* SpriteName(NetProgramType type);
} // namespace NetProgramTypeMethods

namespace ProgramEvolvementBlockerMethods {
std::string ErrorString(ProgramEvolvementBlocker blocker);
} // namespace ProgramEvolvementBlockerMethods

} // namespace zq
