#pragma once
// A country of the globe, by its server id.
#include <string>

#include "platform/scene/Component.h"

namespace zq {

class Globe_Country : public Component {
public:
    // English name of the area.
    std::string countryName;
    // -1: none.
    int countryServerId = -1;

    // The localised name; empty for a negative id.
    static std::string GetCountryName(int countryId);
};

} // namespace zq
