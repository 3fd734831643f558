/*
 * Stores one node type's table records by level and answers questions about them. AddLevelInfo
 * spreads a record over the parallel columns and AddPrerequisitesInfo sets the node limit for a
 * Core level; the checks then compare those values with the live Core from NetNodeManager. Levels
 * count from 1, so each access uses index level - 1.
 */
#include "network/tables/NetNodeProperties.h"

#include <stdexcept>

#include "core/text/ML.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/visuals/NetNodeVisualProperties.h"

namespace zq {

NetNodeProperties::NetNodeProperties(const std::string& textKey)
    : visualProps(std::make_shared<NetNodeVisualProperties>()) {
    // Without a key the three identifiers stay empty instead of becoming bare prefixes.
    if (textKey.empty()) return;
    nameTextIdentifier = "node_name_" + textKey;
    descriptionTextIdentifier = "node_shortDescription_" + textKey;
    longDescriptionTextIdentifier = "node_longDescription_" + textKey;
}

NetNodeProperties::~NetNodeProperties() = default;

std::string NetNodeProperties::name() const {
    return ML::Text(nameTextIdentifier);
}
std::string NetNodeProperties::description() const {
    return ML::Text(descriptionTextIdentifier);
}
std::string NetNodeProperties::longDescription() const {
    return ML::Text(longDescriptionTextIdentifier);
}

bool NetNodeProperties::AddLevelInfo(const std::vector<int>& info) {
    // The order here is the field order of the record: price takes field 3, suBuffer field 12, and
    // the type's extra columns follow from field 13.
    std::vector<std::vector<int>*> columns = {&price,     &currency, &mainPrerequisite, &experience,   &buildTime,
                                              &neighbors, &slots,    &firewall,         &regeneration, &suBuffer};
    for (auto* c : extraColumns())
        columns.push_back(c);
    // A type without extra columns needs 13 fields and one with a single extra needs 14. Surplus
    // fields are ignored.
    if (info.size() < 3 + columns.size()) return false;
    int level = info[2];
    if (level < 1 || level > kMaxTableLevel) return false;
    // All columns grow together, so the length of price stands for the rest. If level 5 arrives
    // first, levels 1 to 4 hold 0 until their own records come.
    if (static_cast<int>(price.size()) < level)
        for (auto* c : columns)
            c->resize(static_cast<size_t>(level), 0);
    for (size_t k = 0; k < columns.size(); ++k)
        (*columns[k])[static_cast<size_t>(level - 1)] = info[3 + k];
    return true;
}

bool NetNodeProperties::MainPrerequisiteMetForLevel(int level) const {
    NetNode* core = NetNodeManager::coreNode();
    // Without a Core the prerequisite counts as unmet, as it does for a level the table lacks.
    if (!core || level < 1 || static_cast<int>(mainPrerequisite.size()) < level) return false;
    return core->level() >= mainPrerequisite[static_cast<size_t>(level - 1)];
}

bool NetNodeProperties::AddPrerequisitesInfo(const std::vector<int>& info) {
    if (info.size() < 4) return false;
    int coreLevel = info[2];
    if (coreLevel < 1 || coreLevel > kMaxTableLevel) return false;
    if (static_cast<int>(maxInstancesPerCoreLevel.size()) < coreLevel)
        maxInstancesPerCoreLevel.resize(static_cast<size_t>(coreLevel), 0);
    maxInstancesPerCoreLevel[static_cast<size_t>(coreLevel - 1)] = info[3];
    return true;
}

int NetNodeProperties::GetMaxInstancesForCurrentCoreLevel() const {
    NetNode* core = NetNodeManager::coreNode();
    if (!core) return 0;
    int level = core->level();
    if (static_cast<int>(maxInstancesPerCoreLevel.size()) < level) return 0;
    return maxInstancesPerCoreLevel[static_cast<size_t>(level - 1)];
}

int ColumnAt(const std::vector<int>& column, int level) {
    if (level < 1 || level > static_cast<int>(column.size()))
        throw std::out_of_range("level " + std::to_string(level) + " is outside a table column of " +
                                std::to_string(column.size()) + " levels");
    return column[static_cast<size_t>(level - 1)];
}

} // namespace zq
