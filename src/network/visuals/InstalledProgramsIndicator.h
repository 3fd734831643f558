#pragma once
// A node's program slots in a pure fight.
#include <memory>
#include <vector>

#include "network/behaviour/FightAffiliation.h"
#include "network/visuals/SlotsIndicator.h"

namespace zq {

class NetProgram;

class InstalledProgramsIndicator : public SlotsIndicator {
public:
    // Every installed program but the security ones fills a slot.
    void Refresh(const std::vector<std::shared_ptr<NetProgram>>& installedPrograms, int numberOfSlots,
                 FightAffiliation affiliation);
};

} // namespace zq
