#pragma once
// A country of the globe, by its server id.
#include <string>

#include "platform/scene/Component.h"

namespace zq {

class Globe_Country : public Component {
public:
    // The localised name; empty for a negative id.
    static std::string GetCountryName(int countryId);
};

} // namespace zq
