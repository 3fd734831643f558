#pragma once
// A country of the globe, by its server id.
#include <string>

#include "platform/scene/Component.h"

namespace zq {

class Globe_Country : public Component {
public:
    // The server's id of the country (2 to 172); set where the country is made.
    int countryServerId = -1;

    // The localised name; empty for a negative id.
    static std::string GetCountryName(int countryId);
};

} // namespace zq
