#include "platform/device/Analytics.h"

#include "platform/core/Log.h"

namespace zq::Analytics {

void Event(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values) {
    std::string line = "Analytics: " + name;
    for (const auto& [key, value] : values) line += " " + key + "=" + value;
    Log::debug("{}", line);
}

} // namespace zq::Analytics
