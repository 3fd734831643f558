/*
 * Turns the reason an edit of the network was refused into the words shown for it. Each
 * ErrorString maps one blocker value to a term and passes it through the local text helper to
 * ML::Text. The code keeps no state and decides nothing about the rules themselves: the caller has
 * already found the blocker.
 */
#include "network/model/NodeBlockers.h"

#include "core/text/ML.h"

namespace zq {

namespace {
// Shared by connection creation, connection removal and node removal, so changing this term
// changes the message of all three.
constexpr const char* tooFar = "cannotEditConnection_nodesWouldBeTooFarFromNearestNetConnection";
constexpr const char* tearsApart = "cannotRemoveConnection_wouldTearTheNetworkApart";

// A refusal without a term has an empty text.
std::string text(const char* term) {
    return term ? ML::Text(term) : std::string();
}
} // namespace

std::string NodeConnectionCreationBlockerMethods::ErrorString(NodeConnectionCreationBlocker blocker) {
    using B = NodeConnectionCreationBlocker;
    switch (blocker) {
    case B::allConnectionSlotsUsed:
        return text("cannotCreateConnection_allConnectionSlotsUsed");
    case B::cantConnectConnections:
        return text("cannotCreateConnection_cannotConnectNetConnections");
    case B::max1ConnectionPerNode:
        return text("cannotCreateConnection_max1NetConnectionPerNode");
    case B::SomeNodeWouldBeTooFarFromNearestConnection:
        return text(tooFar);
    // Because of this default, a blocker added to the enum without a case here yields an empty
    // message, and compilers' usual unhandled-enumerator warning stays silent.
    default:
        return {};
    }
}

std::string NodeConnectionRemovalBlockerMethods::ErrorString(NodeConnectionRemovalBlocker blocker) {
    using B = NodeConnectionRemovalBlocker;
    switch (blocker) {
    case B::WouldDisconnectSomeNodes:
        return text(tearsApart);
    case B::SomeNodeWouldBeTooFarFromConnection:
        return text(tooFar);
    default:
        return {};
    }
}

std::string NodeConstructionBlockerMethods::ErrorString(NodeConstructionBlocker blocker) {
    using B = NodeConstructionBlocker;
    switch (blocker) {
    case B::LowResources:
        return text("cannotBuildNode_lowResources");
    case B::TooManyNodes:
        return text("cannotBuildNode_tooManyNodes");
    case B::LowCoreLevel:
        return text("cannotBuildNode_lowCoreLevel");
    default:
        return {};
    }
}

std::string NodeRemovalBlockerMethods::ErrorString(NodeRemovalBlocker blocker) {
    using B = NodeRemovalBlocker;
    switch (blocker) {
    // Removing a node reuses the term for removing a connection: WouldDisconnectSomeNodes gives
    // tearsApart here just as it does for an edge.
    case B::WouldDisconnectSomeNodes:
        return text(tearsApart);
    case B::SomeNodeWouldBeTooFarFromConnection:
        return text(tooFar);
    // None, which CanRemoveNode takes as permission, ends here with an empty string.
    default:
        return {};
    }
}

std::string NodeUpgradeBlockerMethods::ErrorString(NodeUpgradeBlocker blocker) {
    using B = NodeUpgradeBlocker;
    // The order of the cases sets no priority; when several reasons hold at once, whoever supplies
    // the blocker picks the one reported.
    switch (blocker) {
    case B::LowResources:
        return text("cannotUpgradeNode_lowResources");
    case B::LowCoreLevel:
        return text("cannotUpgradeNode_lowCoreLevel");
    case B::NoHigherLevel:
        return text("cannotUpgradeNode_noHigherLevel");
    case B::IsBeingUpgraded:
        return text("cannotUpgradeNode_currentlyBeingUpgraded");
    case B::EvolverEvolving:
        return text("cannotUpgradeNode_evolverIsCurrentlyBusy");
    case B::NeedsMoreConnectionNodes:
        return text("cannotUpgradeNode_needMoreNetConnections");
    case B::AiProgramReviving:
        return text("cannotUpgradeNode_aiProgramReviving");
    default:
        return {};
    }
}

} // namespace zq
