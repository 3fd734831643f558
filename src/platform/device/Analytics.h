#pragma once
// Named analytics events with key/value data. On the desktop they go to the debug log.
#include <string>
#include <utility>
#include <vector>

namespace zq::Analytics {

void Event(const std::string& name, const std::vector<std::pair<std::string, std::string>>& values);

} // namespace zq::Analytics
