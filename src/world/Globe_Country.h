#pragma once
// A country of the game by its server id, and the component that marks one country area on a globe: a ray cast
// on the globe finds the area under a touch and takes its id.
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace zq {

class Globe_Country : public Component {
public:
    // English name of the area.
    std::string countryName;
    // -1: none.
    int countryServerId = -1;

    // English name to server id, and back; both built at first use. The English names are the table's keys and
    // are never shown to players.
    static const std::map<std::string, int>& countryNameToId();
    static const std::map<int, std::string>& idToCountryName();
    // Every pair in the order of the table.
    static const std::vector<std::pair<std::string, int>>& table();

    // The localised name; empty for a negative id.
    static std::string GetCountryName(int countryId);
};

} // namespace zq
