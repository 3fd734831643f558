#pragma once
// The fourth tutorial, in the player's own network: a B-coin Mine, a connection made and cut by dragging, the
// camera moved and reset, a Compiler, and programs compiled until the Library holds 15 of them. The base loads
// the network and performs every edit; this controller lets through only the edit the current phase asks for,
// points at the control to press and reports the progress. On entry it repairs its phase from the stored
// progress and from the nodes that already exist.
#include <glm/glm.hpp>

#include "administration/NetAdministrationControls.h"
#include "world/TutorialPhases.h"

namespace zq {

class TutorialDControls : public NetAdministrationControls, public TutorialPhases {
public:
    TutorialDControls();

    Ref<Ngui_Universal_DelegateButton> nodesShopButton, cameraResetButton, programsButton;
    // Shown while queued and compiled programs stay below the goal; and while a compilation runs once the goal is
    // queued.
    Ref<SceneObject> ionArrow, instantFinishCompile;
    // Drag animations for making and for cutting a connection.
    Ref<SceneObject> connectingHowTo, disconnectingHowTo;
    Ref<SceneObject> camTransform;
    glm::vec3 camStartPos{0};
    static constexpr int NUM_PROGRAMS_REQUIRED = 15;

    void TutorialAdvance(int toValue = -1);
    static bool CompilationGoalSatisfied();

protected:
    void start() override;
    void NetworkNodesStateChangedImpl() override;
    void frame() override;
    void StartedEditingConnectionBetweenNodes(NetNode* nnA) override;
    void FinishedEditingConnectionBetweenNodes(NetNode* nnB) override;
    void SelectNodeImpl(NetNode* node, bool playSelectSound) override;
    void DeselectAllNetNodesImpl() override;
    void BuyAndBuildNewNodeImpl(NetNodeType nodeType, NodeConstructionBlocker constructionBlocker,
                                int inTutorialGlobalPhaseIdentifier) override;

private:
    Routine TutorialAction(int phase);
    void StartPhases();
    glm::vec3 cameraPosition() const;
    void PinCompileHints();
    bool phasesStarted_ = false;
};

} // namespace zq
