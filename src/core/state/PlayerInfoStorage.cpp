// The storage limits follow the player's network.
#include "core/state/PlayerInfo.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeSettings.h"

namespace zq {

namespace {
// A node on its first build stores nothing yet.
bool stores(const NetNode& n) {
    // Level 1 with build time left means the first build; a node at a higher level counts even
    // while its build time runs.
    return !(n.levelRaw() == 1 && n.buildTime() > 0);
}

// Adds the Core's own capacity to that of each storing node of storageType, each read from its
// column at the node's level. Without a Core that share is 0, and null entries in the node list
// are passed over.
int limit(const std::vector<int>& coreColumn, NetNodeType storageType, const std::vector<int>& storageColumn) {
    int sum = 0;
    if (NetNode* core = NetNodeManager::coreNode()) sum += ColumnAt(coreColumn, core->level());
    for (auto& n : NetNodeManager::allNodes)
        if (n && n->nodeType() == storageType && stores(*n)) sum += ColumnAt(storageColumn, n->level());
    return sum;
}
} // namespace

void PlayerInfo::RefreshMaxGoldStorage() {
    currencyMax_gold = limit(NetNodeSettings::nodeProps_Core().capacityMoney, NetNodeType::Database,
                             NetNodeSettings::nodeProps_Database().capacity);
}

void PlayerInfo::RefreshMaxBitcoinsStorage() {
    currencyMax_bitcoins = limit(NetNodeSettings::nodeProps_Core().capacityBCoins, NetNodeType::BitcoinMixer,
                                 NetNodeSettings::nodeProps_BitcoinMixer().capacity);
}

} // namespace zq
