#include "network/tables/NetNodeType.h"

#include <map>
#include <stdexcept>
#include <string>

#include "network/tables/NetNodeSettings.h"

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
        for (auto& [id, type] : idToNodeTypeDict)
            nodeTypeToIdDict[type] = id;
    }
};
const Maps& maps() {
    static const Maps m;
    return m;
}
} // namespace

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

int NetNodeTypeUtils::GetNetNodeTypeId(NetNodeType type) {
    auto it = maps().nodeTypeToIdDict.find(type);
    if (it == maps().nodeTypeToIdDict.end())
        throw std::out_of_range("node type " + std::to_string(static_cast<int>(type)) + " has no server id");
    return it->second;
}

bool NetNodeTypeUtils::GetNetNodeTypeById(int netNodeTypeId, NetNodeType& netNodeType) {
    auto it = maps().idToNodeTypeDict.find(netNodeTypeId);
    netNodeType = it == maps().idToNodeTypeDict.end() ? NetNodeType::Core : it->second;
    return it != maps().idToNodeTypeDict.end();
}

} // namespace zq
