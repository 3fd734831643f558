/*
 * Runs a program's life on a node as a state machine. Init starts an installation and MoveTo a
 * move that ends in one; FUpdate then advances the timer of the present state and calls its
 * finishing method, which picks the next state. Changes of state go through setState, so
 * StateChanged hears of them and the travelling picture is given back when Moving ends. Leaving a
 * node can drop the owner's reference, so the methods that go on afterwards hold a shared pointer
 * to the program itself.
 */
#include "programs/NetProgram.h"
#include "programs/NetProgramFactory.h"

#include <algorithm>
#include <vector>

#include "fight/NetFightControls.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/FightAffiliation.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"

namespace zq {

namespace {

void PlayOnce(const std::string& sound) {
    // One look-up: an unknown sound plays nothing and is not reported.
    if (SoundGroup* group = sound.empty() ? nullptr : Audio::group(sound)) group->play(1);
}

// A timer of no length (the defender's AIs install in no time) is complete, not 0 / 0.
float Share(float done, float total) {
    // The last step may overshoot the total, hence the cap: 1 of 4 gives 0.25 and 5 of 4 gives 1.
    return total > 0 ? std::min(done / total, 1.0f) : 1.0f;
}

} // namespace

NetAI::NetAI()
    : aiAffiliation(FightAffiliation::Defender) {}

// Setting the present state again does nothing and does not call StateChanged. The new state is
// written before that call, so an override reads it from state() and may itself change state
// again.
void NetProgram::setState(NetProgramState newState) {
    if (newState == _state) return;
    if (_state == NetProgramState::Moving) ReturnMoveRepresentation();
    NetProgramState prev = _state;
    _state = newState;
    StateChanged(prev, newState);
}

void NetProgram::setMove_fromNode(NetNode* node) {
    move_fromNode_ = node;
    // The position is kept apart from the node, so the path of the picture stays fixed from here
    // on; a null node leaves the last position in place.
    if (node) move_fromPos = node->object().position();
}

void NetProgram::RescaleInstallTimeIfCurrentlyInstalling(float multiplier) {
    if (_state != NetProgramState::Installing) return;
    // Scaling both values keeps the progress: 2 of 10 with a multiplier of 0.5 becomes 1 of 5,
    // still 0.2.
    totalInstallTime *= multiplier;
    actInstallTime *= multiplier;
}

float NetProgram::GetInstallProgress() const {
    return Share(actInstallTime, totalInstallTime);
}

float NetProgram::GetDuplicateProgress() const {
    return Share(actDuplicateTime, totalDuplicateTime);
}

void NetProgram::TakeStableSortHelper() {
    lastStableSortHelperValue = lastStableSortHelperValue + 1;
    stableSortHelper = lastStableSortHelperValue;
}

// Can be called repeatedly, as setState, Uninstall and MovingFinished may each do for one move:
// the reference is cleared after the first despawn.
void NetProgram::ReturnMoveRepresentation() {
    if (SceneObject* picture = moveRepresentation.get()) Pools::despawn(*picture);
    moveRepresentation = nullptr;
    move_fromNode_ = nullptr;
}

void NetProgram::Init(NetNode& node) {
    // The node and its controller are set first, so that an override of GetInstallTime can read
    // them.
    associatedNode = &node;
    fc = node.fightCtrl.get();
    TakeStableSortHelper();
    totalInstallTime = GetInstallTime();
    StartInstallation(-1);
}

// The checks are not exclusive: when a finished installation leads on to Duplicating, the same
// step already counts for it. Time beyond the end of a timer is not carried over; an installation
// of 1 with steps of 0.3 ends in the fourth step, at 1.2.
void NetProgram::FUpdate(float deltaTime) {
    if (_state == NetProgramState::Installing) {
        actInstallTime += deltaTime;
        if (actInstallTime < totalInstallTime) return;
        InstallationFinished();
    }
    if (_state == NetProgramState::Duplicating) {
        actDuplicateTime += deltaTime;
        if (actDuplicateTime < totalDuplicateTime) return;
        DuplicatingFinished();
    }
    if (_state == NetProgramState::Moving) {
        const float clock = ReplayRecorder::simulatedFixedTime();
        if (SceneObject* picture = moveRepresentation.get(); picture && associatedNode) {
            // Uses the clock, not deltaTime, and reads the destination's position anew in each
            // step.
            float f = std::clamp((clock - timeStartMoving) / moveTime, 0.0f, 1.0f);
            picture->setPosition(move_fromPos + (associatedNode->object().position() - move_fromPos) * f);
        }
        if (clock >= timeStartMoving + moveTime) MovingFinished();
    }
}

void NetProgram::StartInstallation(float specificInstallTime) {
    if (_state == NetProgramState::Installing) return;
    totalInstallTime = specificInstallTime < 0 ? GetInstallTime() : specificInstallTime;
    // Even an installation of zero length waits here for the next FUpdate to finish it.
    actInstallTime = 0;
    setState(NetProgramState::Installing);
}

void NetProgram::InstallationFinished() {
    // Set before the change of state, so that StateChanged already sees it.
    installed = true;
    setState(NetProgramState::Running);
    // Installations during the Viewing phase are silent.
    if (NetFightControls::fightPhase() != NetFightPhase::Viewing) PlayOnce(GetInstallationFinishedSound());
}

void NetProgram::Uninstall() {
    // The node keeps a program it removes until the fight step ends.
    if (fc) fc->UninstallProgram(this);
    PlayOnce(GetUninstallationSound());
    ReturnMoveRepresentation();
    // The effect belongs to the node being left, so associatedNode must still point to it; MoveTo
    // sets the new node only after this method returns.
    if (std::string effect = GetUninstallEffect(); !effect.empty() && associatedNode)
        NetFightControls::SpawnNodeEffect(effect, *associatedNode);
    setState(NetProgramState::Uninstalled);
}

void NetProgram::Duplicate() {
    if (_state == NetProgramState::Duplicating || !IsInterestedInDuplicating()) return;
    actDuplicateTime = 0;
    totalDuplicateTime = GetDuplicationTime();
    setState(NetProgramState::Duplicating);
}

void NetProgram::DuplicatingFinished() {
    // Locking the weak pointer keeps the program alive to the end of the call and gives null, not
    // an exception, if no shared pointer owns it.
    auto self = weak_from_this().lock();
    // Leaves Duplicating first; otherwise Duplicate would refuse the restart that
    // SuspendOrDuplicate may ask for below.
    setState(NetProgramState::Suspended);
    if (NetNode* target = GetTargetNodeToCopyTo()) {
        if (auto copy = NetProgramFactory::InstantiateProgram(*this)) {
            // A copy that the node refuses is dropped.
            if (target == associatedNode.get())
                target->fightCtrl->InstallProgram(copy);
            else
                target->fightCtrl->MoveProgram(copy, associatedNode.get());
        }
    }
    SuspendOrDuplicate();
    NetFightControls::RefreshInstalledPrograms();
}

void NetProgram::MoveTo(NetNode& targetNode, NetNode* fromNode) {
    auto self = weak_from_this().lock();
    // Read now, because associatedNode is overwritten below while the old node may still be needed
    // as the start of the move.
    NetNode* previousNode = associatedNode.get();
    Uninstall();
    if (!fromNode) fromNode = previousNode;
    associatedNode = &targetNode;
    fc = targetNode.fightCtrl.get();
    // A program that already has a counter keeps its rank among equals; a fresh copy, which never
    // went through Init, gets one here.
    if (stableSortHelper < 0) TakeStableSortHelper();
    moveTime = GetMoveTime();
    timeStartMoving = ReplayRecorder::simulatedFixedTime();
    setState(NetProgramState::Moving);
    std::string picture = GetMoveRepresentationTemplate();
    if (fromNode && !picture.empty()) {
        setMove_fromNode(fromNode);
        if (Pools::hasTemplate(picture)) moveRepresentation = &Pools::spawn(picture, move_fromPos);
    }
}

void NetProgram::MovingFinished() {
    ReturnMoveRepresentation();
    // The full installation follows the move: a move of 1 and an installation of 4 take about 5
    // before the program runs.
    StartInstallation(-1);
}

void NetProgram::SuspendOrDuplicate() {
    if (IsInterestedInDuplicating())
        Duplicate();
    else
        setState(NetProgramState::Suspended);
}

void NetProgram::StartRunning() {
    // Skips the installation: neither the installed flag nor the finishing sound is touched.
    setState(NetProgramState::Running);
}

} // namespace zq
