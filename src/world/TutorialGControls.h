#pragma once
// The last tutorial, in the player's own network: a second builder, the Core upgraded with both builders on it,
// a Database and a B-coin Mixer, the first collection of produced currency, an Evolver and a look at the
// evolver. Its last control sets the progress to the final step on the globe. Like the fourth tutorial it
// repairs its phase from the network on entry.
#include "administration/NetAdministrationControls.h"
#include "world/TutorialPhases.h"

namespace zq {

class TutorialGControls : public NetAdministrationControls, public TutorialPhases {
public:
    TutorialGControls();

    Ref<Ngui_Universal_DelegateButton> nodesShopButton, programsButton;
    // Set by the script once the production bars may show.
    static inline bool canShowProductionIndicators = false;
    // The tutorial's save point once the player bought a builder.
    static constexpr int savePointPhaseId_builderBought = 30;
    bool evolverWindowViewed = false;
    float lastTimeCheckedForCollectedResources = -1; // game seconds
    bool alreadyAllowedToCollectResources = false;

    void TutorialAdvance(int toValue = -1);

protected:
    void start() override;
    void NetworkNodesStateChangedImpl() override;
    void frame() override;
    bool TryCollectCurrency(NetNode& node) override;
    void SelectNodeImpl(NetNode* node, bool playSelectSound) override;
    void DeselectAllNetNodesImpl() override;
    void BuyAndBuildNewNodeImpl(NetNodeType nodeType, NodeConstructionBlocker constructionBlocker,
                                int inTutorialGlobalPhaseIdentifier) override;
    void UpgradeSelectedNodeImpl(int inTutorialGlobalPhaseIdentifier) override;

private:
    Routine TutorialAction(int phase);
    void StartPhases();
    void PlaceProductionPointers();
    bool phasesStarted_ = false;
};

} // namespace zq
