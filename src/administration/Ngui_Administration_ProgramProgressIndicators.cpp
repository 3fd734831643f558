// The badges over the Compiler and the Evolver. Each follows its node as the node is now: a node removed (or
// rebuilt) is looked up again, and without one the badge hides.
#include <algorithm>

#include "administration/Ngui_Administration_CompilationProgressIndicator_Node.h"
#include "administration/Ngui_Administration_EvolvementProgressIndicator_Node.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/FollowTarget.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "programs/NetProgramManager.h"
#include "programs/PlayersProgramRecord.h"

namespace zq {

namespace {

// A badge drawn in the head-up display follows its node on screen; one in the world stands at it.
void Follow(Component& badge, const Ref<SceneObject>& placement, NetNode* node) {
    if (!node) return;
    // A FollowTarget on the placement takes over the positioning once it has its target. Without
    // one the badge copies the node's position and rotation itself, which holds only for the
    // moment of the call, so lateFrame repeats it.
    FollowTarget* follow = placement ? placement->getComponent<FollowTarget>() : nullptr;
    if (follow) return follow->setTarget(&node->object());
    badge.object().setPosition(node->object().position());
    badge.object().setRotation(node->object().rotation());
}

void Show(const Ref<SceneObject>& placement, bool& enabled, bool shown) {
    // Acts on a change only, which lets callers repeat the same state freely. It also means that a
    // placement out of step with the flag at the start is not corrected here; Init does that.
    if (enabled == shown) return;
    enabled = shown;
    if (placement) placement->setActive(shown);
}

} // namespace

void Ngui_Administration_CompilationProgressIndicator_Node::Init() {
    // Looked up on every call, ahead of the inited test, because a rebuilt node is a different
    // object; what follows is done once.
    associatedNode = NetNodeManager::compilerNode();
    if (inited) return;
    inited = true;
    // Brings the placement in line with the starting flag, since Show skips a state equal to the
    // one it already has.
    if (myPlacement) myPlacement->setActive(enabled);
}

void Ngui_Administration_CompilationProgressIndicator_Node::SetShown(bool shown) {
    Show(myPlacement, enabled, shown);
}

void Ngui_Administration_CompilationProgressIndicator_Node::onEnable() {
    Init();
    // Fills lastUsedVals afresh, the state that lateFrame later passes to UpdateRemainingTimeArray
    // to decide whether the label needs new text.
    ML::CalculateRemainingTimeArray(NetProgramManager::remainingCompilationTime(), lastUsedVals);
    if (label) label->setText(ML::RemainingTimeArrayToString(&lastUsedVals));
}

void Ngui_Administration_CompilationProgressIndicator_Node::lateFrame() {
    if (!enabled) return;
    // Asks the manager rather than associatedNode, so a removed compiler hides the badge on the
    // next late frame without waiting for a Refresh.
    NetNode* compiler = NetNodeManager::compilerNode();
    if (!compiler) return SetShown(false);
    Follow(*this, myPlacement, compiler);
    if (ML::UpdateRemainingTimeArray(NetProgramManager::remainingCompilationTime(), lastUsedVals) && label)
        label->setText(ML::RemainingTimeArrayToString(&lastUsedVals));
}

void Ngui_Administration_CompilationProgressIndicator_Node::Refresh() {
    Init();
    NetNode* compiler = associatedNode.get();
    const int level = compiler ? compiler->level() : 0;
    // The compiler's level is its number of slots: 5 tasks at level 3 count as 3 busy, and 2 tasks
    // light two boxes and leave the third idle. Without a compiler the level is 0, and so is busy.
    const int busy = std::min(static_cast<int>(NetProgramManager::GetActiveCompilationTasks().size()), level);
    if (!compiler || busy <= 0 || compiler->buildingInProgress) return SetShown(false);
    for (size_t i = 0; i < threadIndicators.size(); ++i) {
        Sprite* box = threadIndicators[i].get();
        if (!box) continue;
        const int slot = static_cast<int>(i);
        // Boxes past the level are switched off altogether, while free slots within it stay
        // visible with the inactive sprite.
        box->object().setActive(slot < level);
        box->setSprite(slot < busy ? activeThreadSpriteName : inactiveThreadSpriteName);
    }
    // Has to be read before SetShown changes the flag. While hidden, lateFrame leaves the time
    // values alone, so they are stale and must be calculated anew on reappearing.
    const bool wasHidden = !enabled;
    SetShown(true);
    Follow(*this, myPlacement, compiler);
    if (wasHidden) {
        ML::CalculateRemainingTimeArray(NetProgramManager::remainingCompilationTime(), lastUsedVals);
        if (label) label->setText(ML::RemainingTimeArrayToString(&lastUsedVals));
    }
}

void Ngui_Administration_EvolvementProgressIndicator_Node::Init() {
    associatedNode = NetNodeManager::evolverNode();
    if (inited) return;
    inited = true;
    if (myPlacement) myPlacement->setActive(enabled);
}

void Ngui_Administration_EvolvementProgressIndicator_Node::SetShown(bool shown) {
    Show(myPlacement, enabled, shown);
}

void Ngui_Administration_EvolvementProgressIndicator_Node::lateFrame() {
    if (!enabled) return;
    NetNode* evolver = NetNodeManager::evolverNode();
    // An ended evolvement or an invalidated record goes to Refresh, which picks up the current
    // record or hides the badge. Hiding clears the flag, so later frames stop at the first test.
    if (!evolver || !programInProgress || programInProgress->invalidated || !programInProgress->evolvementInProgress())
        return Refresh();
    Follow(*this, myPlacement, evolver);
    if (ML::UpdateRemainingTimeArray(programInProgress->evolveTime(), lastUsedVals) && label)
        label->setText(ML::RemainingTimeArrayToString(&lastUsedVals));
    if (progressBar) progressBar->setValue(programInProgress->evolvementProgress());
}

void Ngui_Administration_EvolvementProgressIndicator_Node::Refresh() {
    Init();
    programInProgress = NetProgramManager::GetProgramUnderEvolvement();
    NetNode* evolver = associatedNode.get();
    if (!programInProgress || !evolver) {
        // Lets go of the record also when one is evolving but there is no evolver node to stand
        // over.
        programInProgress = nullptr;
        return SetShown(false);
    }
    // Time, label and bar are filled before the badge is shown, so it does not appear with the
    // figures of an earlier program.
    ML::CalculateRemainingTimeArray(programInProgress->evolveTime(), lastUsedVals);
    if (label) label->setText(ML::RemainingTimeArrayToString(&lastUsedVals));
    if (progressBar) progressBar->setValue(programInProgress->evolvementProgress());
    SetShown(true);
    Follow(*this, myPlacement, evolver);
}

} // namespace zq
