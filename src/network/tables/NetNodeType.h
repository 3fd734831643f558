#pragma once
// The node types, their predicates, and the two-way map to the server's node-type ids.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zq {

class NetNodeProperties;
class NetNodeVisualProperties;

enum class NetNodeType : int32_t {
    Core = 0,
    Connection = 1,
    CorporateNode = 2,
    AdminNode = 3,
    Farm = 4,
    Database = 5,
    BitcoinMine = 6,
    BitcoinMixer = 7,
    SecurityUnit1 = 8,
    SecurityUnit2 = 9,
    SecurityUnit3 = 10,
    Scanner = 11,
    Jammer = 12,
    PowerSystem = 13,
    CodeGate = 14,
    Compiler = 15,
    Evolver = 16,
    Library = 17,
    QuantumNode = 18,
    SecurityUnit4 = 19,
    Firewall = 20,
    AIOffensive = 21,
    AIDefensive = 22,
    AIStealth = 23,
    Nonexistent = 99999,
};

// Members of the enumeration, Nonexistent included.
constexpr int kNetNodeTypeCount = 25;
// Types 0 to this - 1 have a properties record of their own.
constexpr int kNetNodeTypesWithRecords = 24;

namespace NetNodeTypeMethods {
// Sentry, Black Ice and Turret nodes: they start a fight on the defender's side.
bool IsSecurity(NetNodeType type);
bool IsAI(NetNodeType type);
// The record of the scene's node settings; the default record for a value without one.
NetNodeProperties& GetNodeProperties(NetNodeType type);
NetNodeVisualProperties* GetVisualProperties(NetNodeType type);
// The statistics rows of the node info and upgrade windows: icon sprite, translated name, the per-level column
// (entry level - 1; the table's own column, read live) and, for the types that have them, the suffixes.
void GetNodeStats(NetNodeType type, std::vector<std::string>& statIconNames, std::vector<std::string>& statNames,
                  std::vector<const std::vector<int>*>& statValues, std::optional<std::vector<std::string>>& suffixes);
} // namespace NetNodeTypeMethods

namespace NetNodeTypeUtils {
// Throws std::out_of_range for a type that has no server id.
int GetNetNodeTypeId(NetNodeType type);
// False, with Core, for an id that names no type.
bool GetNetNodeTypeById(int netNodeTypeId, NetNodeType& netNodeType);
} // namespace NetNodeTypeUtils

} // namespace zq
