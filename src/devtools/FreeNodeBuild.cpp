/*
 * Creates and upgrades nodes directly, with a build time of 0 and no charge made here. BuildNextTo
 * joins the new node to its parent before selecting and initialising it, and gives it a server id
 * last. UpgradeSelectedAtOnce works on the administration's shared selection.
 */
#include "devtools/FreeNodeBuild.h"

#include "administration/NetAdministrationControls.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/model/NodeBlockers.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneObject.h"
#include "shell/ui/Ngui_GenericToastMessage.h"

namespace zq::FreeNodeBuild {

namespace {
glm::vec3 insideUnitSphere() {
    for (;;) {
        glm::vec3 p{Random::range(-1, 1), Random::range(-1, 1), Random::range(-1, 1)};
        if (glm::dot(p, p) <= 1) return p;
    }
}
} // namespace

NetNode* NodeByServerId(int serverId) {
    for (const Ref<NetNode>& n : NetNodeManager::allNodes)
        if (n && n->serverId == serverId) return n.get();
    return nullptr;
}

NetNode& BuildNextTo(NetNode& parent, NetNodeType type) {
    NetNode& node = NetBuilder::CreateNode(parent.object().position() + insideUnitSphere());
    node.object().setRotation(parent.object().rotation());
    node.setNodeType(type);
    // Matches none of the ids tried below, so the node cannot block a free id itself.
    node.serverId = -1;
    node.setLevel(1);
    node.setBuildTime(0);
    parent.AddNeighbor(&node);
    NetAdministrationControls::SelectNode(&node, false);
    node.Init();
    node.CreationOrUpgradeJustStarted();
    const int count = static_cast<int>(NetNodeManager::allNodes.size());
    // So many nodes cannot fill all these ids, so a free one is found: with 0, 1, 3 and -1 held,
    // the node gets 2.
    for (int id = 0; id <= count + 1; ++id)
        if (!NodeByServerId(id)) {
            node.serverId = id;
            break;
        }
    return node;
}

bool UpgradeSelectedAtOnce() {
    using C = NetAdministrationControls;
    // Taken before the deselection below, so that the same node can be selected again.
    NetNode* node = C::selectedNode.get();
    if (!node) return false;
    if (NodeUpgradeBlocker blocker = node->GetUpgradeBlocker(); blocker != NodeUpgradeBlocker::None) {
        Ngui_GenericToastMessage::Display(NodeUpgradeBlockerMethods::ErrorString(blocker),
                                          Ngui_GenericToastMessage::ToastType::Error);
        return false;
    }
    node->setLevel(node->levelRaw() + 1);
    node->setBuildTime(0);
    C::RefreshStorageMaxima(node->nodeType());
    C::RefreshPlayerInfoIndicators();
    C::DeselectAllNetNodes();
    C::SelectNode(node, true);
    return true;
}

} // namespace zq::FreeNodeBuild
