#pragma once
// The makers' list of every settled fight (the replay list).
#include <string>

namespace zq::server {

class Store;

// Every settled fight, newest first, at most `limit`: ";"-records of 16 ","-fields (id, time, attacker's and
// target's names, gold and B-coins looted, success mask, the attacker's reputation change, replay versions and
// used programs joined by the character 1, both ids, experiences and reputations).
std::string fightListText(Store& store, int limit);

} // namespace zq::server
