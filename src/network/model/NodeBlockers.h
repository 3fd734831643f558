/*
 * Gives each kind of network edit (linking two nodes, unlinking them, building, removing and
 * upgrading a node) its own scoped enum, so a check can answer with one reason. Reasons that share
 * a name don't share a number: WouldDisconnectSomeNodes is 2 for a link and 3 for a node, so a raw
 * integer has meaning only together with its enum.
 */
#pragma once
// Why a network edit is refused; None (0) allows it. Each companion's ErrorString gives the player's text.
#include <cstdint>
#include <string>

namespace zq {

enum class NodeConnectionCreationBlocker : int32_t {
    None = 0,
    AlreadyConnectedTogether = 1,
    allConnectionSlotsUsed = 2,
    cantConnectConnections = 3,
    max1ConnectionPerNode = 4,
    SomeNodeWouldBeTooFarFromNearestConnection = 5,
};

enum class NodeConnectionRemovalBlocker : int32_t {
    None = 0,
    NotConnectedTogether = 1,
    WouldDisconnectSomeNodes = 2,
    SomeNodeWouldBeTooFarFromConnection = 3,
};

enum class NodeConstructionBlocker : int32_t {
    None = 0,
    LowResources = 1,
    TooManyNodes = 2,
    LowCoreLevel = 3,
    NoInstancesLeft = 4,
};

enum class NodeRemovalBlocker : int32_t {
    None = 0,
    NodeRequired = 1,
    NetConnectionNeeded = 2,
    WouldDisconnectSomeNodes = 3,
    SomeNodeWouldBeTooFarFromConnection = 4,
};

enum class NodeUpgradeBlocker : int32_t {
    None = 0,
    LowResources = 1,
    LowCoreLevel = 2,
    NoHigherLevel = 3,
    IsBeingUpgraded = 4,
    EvolverEvolving = 5,
    NeedsMoreConnectionNodes = 6,
    AiProgramReviving = 7,
};

namespace NodeConnectionCreationBlockerMethods {
// Argument-dependent lookup searches zq, where the enum is declared, but not this nested
// namespace, so callers must qualify the call.
std::string ErrorString(NodeConnectionCreationBlocker blocker);
}
namespace NodeConnectionRemovalBlockerMethods {
std::string ErrorString(NodeConnectionRemovalBlocker blocker);
}
namespace NodeConstructionBlockerMethods {
std::string ErrorString(NodeConstructionBlocker blocker);
}
namespace NodeRemovalBlockerMethods {
std::string ErrorString(NodeRemovalBlocker blocker);
}
namespace NodeUpgradeBlockerMethods {
std::string ErrorString(NodeUpgradeBlocker blocker);
}

} // namespace zq
