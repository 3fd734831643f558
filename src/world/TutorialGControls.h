#pragma once
// The scripted administration scene of tutorial G: production and collection.
#include "administration/NetAdministrationControls.h"

namespace zq {

class TutorialGControls : public NetAdministrationControls {
public:
    // Set by the script once the production bars may show.
    static inline bool canShowProductionIndicators = false;
    // The tutorial's save point once the player bought a builder.
    static constexpr int savePointPhaseId_builderBought = 30;
};

} // namespace zq
