/*
 * Zips the four parallel lists filled by the other GetNodeStats overload into one row per
 * statistic.
 */
#include "network/tables/NetNodeStats.h"

#include <optional>

namespace zq {

std::vector<NetNodeStatRow> NetNodeTypeMethods::GetNodeStats(NetNodeType type) {
    std::vector<std::string> icons, names;
    std::vector<const std::vector<int>*> values;
    std::optional<std::vector<std::string>> suffixes;
    GetNodeStats(type, icons, names, values, suffixes);
    std::vector<NetNodeStatRow> rows;
    rows.reserve(icons.size());
    // The lists grow in step, so one index reads all of them.
    for (size_t i = 0; i < icons.size(); ++i)
        rows.push_back({icons[i], names[i], values[i], suffixes ? (*suffixes)[i] : std::string()});
    return rows;
}

} // namespace zq
