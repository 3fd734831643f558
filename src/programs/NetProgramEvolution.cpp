// Whether the player may evolve a program now.
#include "core/state/CurrencyType.h"
#include "core/state/PlayerInfo.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramSettings.h"
#include "programs/NetProgramType.h"

namespace zq {

// Returns the first blocker found, so the order decides which reason is reported: lacking both
// evolver level and money gives InsufficientEvolverLevel.
ProgramEvolvementBlocker NetProgramTypeMethods::GetEvolvementBlocker(NetProgramType type) {
    using B = ProgramEvolvementBlocker;
    NetNode* evolver = NetNodeManager::evolverNode();
    if (!evolver) return B::EvolverNotBuilt;
    int level = NetProgramManager::GetProgramLevel(type);
    if (!HasHigherLevel(type, level)) return B::NoHigherLevel;
    auto evolving = NetProgramManager::GetProgramUnderEvolvement();
    if (evolving && evolving->programType == type) return B::ThisProgramAlreadyBeingEvolved;
    NetProgramProperties& props = *GetProgramProperties(type);
    if (!props.EvolverLevelPrerequisiteMetForLevel(level + 1)) return B::InsufficientEvolverLevel;
    // The present level indexes the price of the next one: at level 2, evolvePrice[2] pays for
    // level 3. The prerequisite check above has made sure that this entry exists, so it must stay
    // first.
    if (PlayerInfo::GetCurrencyAmount(CurrencyType::Bitcoins) < props.evolvePrice[static_cast<size_t>(level)])
        return B::LowResources;
    if (!props.HierarchicalDependenciesSatisfiedForLevel(level + 1)) return B::HierarchicalDependenciesNotSatisfied;
    if (evolver->buildTime() > 0) return B::EvolverUpgrading;
    // Only another program can be meant here, as this type was caught above.
    if (evolving) return B::SomeProgramAlreadyBeingEvolved;
    return B::None;
}

bool NetProgramProperties::EvolverLevelPrerequisiteMetForLevel(int level) {
    NetNode* evolver = NetNodeManager::evolverNode();
    if (!evolver || level < 1) return false;
    const auto entries = static_cast<size_t>(level);
    if (evolvePrice.size() < entries || evolverLevelPrerequisites.size() < entries) return false;
    // Entry 0 belongs to level 1, so level 3 reads entry 2; levels beyond either list were refused
    // above.
    return evolver->level() >= evolverLevelPrerequisites[entries - 1];
}

} // namespace zq
