#pragma once
// What a settled fight moved, kept for the makers' list of every fight (the replay list).
#include <cstdint>
#include <string>

namespace zq::server {

class Store;

// usedPrograms: "type,count" pairs joined by ",".
void keepFightResult(Store& store, int64_t fightId, int64_t gold, int64_t bitcoins, int deltaReputation,
                     int successMask, const std::string& usedPrograms);

// Every settled fight, newest first, at most `limit`: ";"-records of 16 ","-fields (id, time, attacker's and
// target's names, gold and B-coins looted, success mask, the attacker's reputation change, replay versions and
// used programs joined by the character 1, both ids, experiences and reputations).
std::string fightListText(Store& store, int limit);

} // namespace zq::server
