#pragma once
// The log of one mission that the player closed, by completing or declining it.
#include <cstdint>
#include <map>
#include <string>

namespace zq {

class MissionLog {
public:
    // One ","-split log record; throws ParseError when it is not of its form.
    explicit MissionLog(const std::string& record);

    int missionId = 0;
    int goldLooted = 0;
    int bcoinsLooted = 0;
    int finishedState = 0; // 1 completed, 2 declined
    std::string finishedTimeStr;
    // Local time in milliseconds (see ServerDateTime).
    int64_t finishedTimeLocal = 0;
    bool messageDelivered = false;
    // Currency left on each node of the mission network, by node id.
    std::map<int, int> nodesCurrencies;
};

} // namespace zq
