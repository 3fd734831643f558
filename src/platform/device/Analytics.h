#pragma once
// Analytics events, kept in a local log: one JSON object a line in "analytics.log" of the data folder, with the
// wall-clock time in unix milliseconds, the event's name and its data in the order given.
#include <string>
#include <utility>
#include <vector>

namespace zq::Analytics {

using EventData = std::vector<std::pair<std::string, std::string>>;

void event(const std::string& name, const EventData& data = {});

} // namespace zq::Analytics
