// The builders of the node commands of administration.
#include <fmt/format.h>

#include "core/protocol/NetRequest.h"
#include "network/model/NetNode.h"

namespace zq {

using M = NetRequest::TimeoutMode;

// Here id_node carries the node type id, whereas the upgrade and collect commands below put a
// node's server id under the same name. The Ref is built from the address of the caller's newNode
// and goes to Send beside the callback. Both ids are int, so swapping them compiles without a
// warning.
void NetRequest::NetRequest_createNewNode(int nodeTypeId, int playerId, const std::string& newNet, NetNode& newNode,
                                          ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT,
         fmt::format("?create_node_and_update_net=1&id_player={}&id_node={}&net={}", playerId, nodeTypeId, newNet),
         std::move(callback), Ref<NetNode>(&newNode));
}
// The context handed to Send is the node's type and not a Ref, so the caller needs no NetNode
// object for this call, only its server id.
void NetRequest::NetRequest_deleteNode(int nodeServerId, int playerId, const std::string& newNet, NetNodeType nodeType,
                                       ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT,
         fmt::format("?node_delete_net_update=1&id_player={}&id={}&net={}", playerId, nodeServerId, newNet),
         std::move(callback), nodeType);
}
void NetRequest::NetRequest_cancelNodeUpgrade(NetNode& node, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT, fmt::format("?node_cancel=1&id={}", node.serverId), std::move(callback),
         Ref<NetNode>(&node));
}
void NetRequest::NetRequest_finishBuildingNode(NetNode& node, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT, fmt::format("?finish_node=1&id={}", node.serverId), std::move(callback),
         Ref<NetNode>(&node));
}
void NetRequest::NetRequest_upgradeNode(NetNode& node, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT, fmt::format("?upgrade_node=1&id={}", node.serverId), std::move(callback),
         Ref<NetNode>(&node));
}
void NetRequest::NetRequest_instantUpgradeNode(NetNode& node, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT, fmt::format("?node_upgrade_and_finish=1&id={}", node.serverId),
         std::move(callback), Ref<NetNode>(&node));
}
void NetRequest::NetRequest_setTutorialAndCreateNewNode(int playerId, int tutPhase, int nodeTypeId,
                                                        const std::string& newNet, NetNode& newNode,
                                                        ProcessWebResultCallback callback) {
    // The ids change places on the way: this method takes the player first,
    // NetRequest_createNewNode the node type. The tutorial phase is not part of this command; it
    // goes out only through the report below.
    NetRequest_createNewNode(nodeTypeId, playerId, newNet, newNode, std::move(callback));
    SetTutorialAnalyticsReport(playerId, tutPhase);
}
void NetRequest::NetRequest_setTutorialAndUpgradeNode(int playerId, int tutPhase, NetNode& node,
                                                      ProcessWebResultCallback callback) {
    // The phase travels inside the command itself: player 7, server id 42 and phase 3 give
    // "?tutorial_upgrade_node=1&id_player=7&id_node=42&tutorial=3".
    Send(M::Timeout_DEFAULT_NOREPEAT,
         fmt::format("?tutorial_upgrade_node=1&id_player={}&id_node={}&tutorial={}", playerId, node.serverId, tutPhase),
         std::move(callback), Ref<NetNode>(&node));
    // Called without looking at the command's result, which only the callback receives.
    SetTutorialAnalyticsReport(playerId, tutPhase);
}
void NetRequest::NetRequest_collectProducedCurrency(NetNode& node, ProcessWebResultCallback callback) {
    // Collecting and setting builders use the repeating timeout mode; the commands above use the
    // one without repeats.
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?collect=1&id_node={}", node.serverId), std::move(callback),
         Ref<NetNode>(&node));
}
void NetRequest::NetRequest_setBuildersCountForNode(NetNode& node, int buildersCount,
                                                    ProcessWebResultCallback callback) {
    // The query carries the builder count itself, not a difference from the former count.
    Send(M::Timeout_DEFAULT_REPEATING,
         fmt::format("?node_set_builders=1&id_node={}&builders={}", node.serverId, buildersCount), std::move(callback),
         Ref<NetNode>(&node));
}

} // namespace zq
