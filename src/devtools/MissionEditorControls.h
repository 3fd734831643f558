#pragma once
// The mission editor's administration scene: the edited mission's network, built from its network text, is
// edited with the administration's tools (building and upgrading free and at once, removing a level at a time),
// the currency stored on each storage node is set by hand, and the result is written back into the mission
// record and saved on the server.
//
// While editing, each node's missionEditorBuildTime holds the currency stored on it: gold on Farms and Databases,
// B-coins on B-coin Mines and Mixers, gold x 100 + B-coins on the Core.
#include <string>
#include <vector>

#include "administration/NetAdministrationControls.h"
#include "core/state/CurrencyType.h"

namespace zq {

class Mission;
class ProcessingIndicator;

class MissionEditorControls : public NetAdministrationControls {
public:
    bool ignoreLimitations_inspector = true;
    std::vector<Ref<Ngui_Universal_DelegateButton>> updateInternalMissionRepresentationButton;
    Ref<Ngui_Universal_DelegateButton> saveMissionButton;
    Ref<ProcessingIndicator> processingIndicator;

    static inline MissionEditorControls* instance = nullptr;
    // The live editor's switch that lifts the network's limits; false outside the editor.
    static inline bool ignoreLimitations = false;

    static Mission* mission();

    // Opens the dialog (two for the Core) for the currency stored on the selected node.
    static void EditSelectedNodeCurrencyAmount();
    // Writes the shown network, its node records and its loot back into the mission.
    void UpdateInternalMissionRepresentation();
    // Gold or B-coins stored in the nodes; 0 for other currencies.
    static int GetCurrencyAmountInNodes(CurrencyType currencyType);
    // The node records of the shown network as the mission keeps them: "id,mission,type,level,stored;" each.
    static std::string NodeRecords(int missionId);
    void SaveMission();

protected:
    void start() override;
    void onDestroy() override;
    void RefreshPlayerInfoIndicatorsImpl() override;
    void RemoveSelectedNodeConfirmed() override;
    void BuyAndBuildNewNodeImpl(NetNodeType nodeType, NodeConstructionBlocker constructionBlocker,
                                int inTutorialGlobalPhaseIdentifier) override;
    void InstantUpgradeSelectedNodeImpl() override;

private:
    Routine Load();
};

} // namespace zq
