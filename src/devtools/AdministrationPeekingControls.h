#pragma once
// The read-only view of any player's network: the administration scene's look and viewing (selection, node menu,
// the windows that only show), with every edit inert, and a button that switches to another player id. The
// network shown is loaded by player id as the administration loads its own, which the server allows for another
// player only to an account with the developer right.
#include "administration/NetAdministrationControls.h"

namespace zq {

class AdministrationPeekingControls : public NetAdministrationControls {
public:
    Ref<Ngui_Universal_DelegateButton> switchUserButton;

    // The dialog that switches to another player id and loads the scene again.
    static void ShowSwitchDialog();

protected:
    void start() override;
    Routine CheckAndDeliverMissionMessages(float delayBefore) override;
    bool TryCollectCurrency(NetNode&) override { return false; }
    void StartedEditingConnectionBetweenNodes(NetNode*) override {}
    void FinishedEditingConnectionBetweenNodes(NetNode*) override {}
    void CreateConnectionImpl(NetNode*, NetNode*) override {}
    void CancelSelectedNodeUpgradeConfirmed() override {}
    void RemoveSelectedNodeConfirmed() override {}
    void FinishBuildingNodeImpl(NetNode*) override {}
    void BuyAndBuildNewNodeImpl(NetNodeType, NodeConstructionBlocker, int) override {}
    NetNode* FindNodeToConnectNewNodeTo(NetNodeType) override { return nullptr; }
    void UpgradeSelectedNodeImpl(int) override {}
    void InstantUpgradeSelectedNodeImpl() override {}
};

} // namespace zq
