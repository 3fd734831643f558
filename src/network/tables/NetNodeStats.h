#pragma once
// The statistics rows shown for a node type in the node windows: icon, name, per-level values and suffix.
#include <string>
#include <vector>

#include "network/tables/NetNodeType.h"

namespace zq {

struct NetNodeStatRow {
    std::string icon;
    std::string name;                         // localised
    const std::vector<int>* values = nullptr; // entry L - 1 is the value at level L
    std::string suffix;
};

namespace NetNodeTypeMethods {
// The rows of the four-list form, a suffix of "" where the type has none.
std::vector<NetNodeStatRow> GetNodeStats(NetNodeType type);
} // namespace NetNodeTypeMethods

} // namespace zq
