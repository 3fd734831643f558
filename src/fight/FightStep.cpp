// The fight step, the player's actions and replay playback.
#include <algorithm>
#include <cmath>
#include <utility>

#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_InstalledViruses.h"
#include "fight/Ngui_Fight_ResultsTriangle.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Sprite.h"
#include "programs/NetPacket.h"
#include "programs/NetProgram.h"
#include "programs/NetProgramFactory.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramSettings.h"
#include "programs/security/NetSecurity_Turret.h"
#include "programs/viruses/NetVirus_Beam.h"
#include "programs/viruses/NetVirus_Worms.h"
#include "shell/input/TouchTracker.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq {

namespace {
// Paused replays step the engine this fast, so that the pause button and selections still answer.
constexpr float kPausedTimeScale = 0.025f;
// With the scale of 0.025 a paused step comes every 0.001 / 0.025 = 0.04 seconds of real time,
// about 25 times a second.
constexpr double kPausedFixedStep = 0.001;
// Slack for comparing the engine's double with fixedDeltaTime, so that a mere rounding difference
// is not logged.
constexpr double kStepTolerance = 0.0000001;

// Returns the first node with this id, skipping empty entries, or null when there is none. Replay
// events go through it, so their callers must check the result.
NetNode* nodeByServerId(int serverId) {
    for (auto& ref : NetNodeManager::allNodes)
        if (NetNode* nn = ref.get(); nn && nn->serverId == serverId) return nn;
    return nullptr;
}
} // namespace

// Only gathers input; what it stores is applied by the next fixed step, which keeps actions tied
// to the step they are recorded in. Escape returns early, so no tap is taken in that frame.
void NetFightControls::frame() {
    if (AttackInfo::isReplay && Input::keyDown(Key::P)) replayPauseButtonClicked = true;
    if (Input::keyDown(Key::Escape)) {
        BackKeyPressed();
        return;
    }
    // Live fights take taps until they end, replays only while paused. An ended replay is left
    // paused, so its nodes can still be looked at.
    if ((!AttackInfo::isReplay || replayPaused()) && (fightPhase() != NetFightPhase::Ended || AttackInfo::isReplay)) {
        if (TouchTracker::trackedTouchesCount == 0 && TouchTracker::clickJustOccured &&
            TouchTracker::lastClickTrackedTouch && TouchTracker::lastClickTrackedTouch->use != TrackedTouchUse::Gui) {
            clickToRegisterInFixedStep = TouchTracker::lastClickTrackedTouch;
            // The newest tap wins: a screen tap drops a waiting node tap, and NodeTapped does the
            // reverse.
            nodeTapToRegisterInFixedStep = {};
        }
    }
    refreshResultsDisplay();
}

void NetFightControls::fixedStep() {
    if (!sceneReady) return;
    FixedStepTick();
    // CycleReplaySpeed changes only the field and the sprite; this is where a new speed reaches
    // the engine while the replay runs.
    if (AttackInfo::isReplay && !replayPaused() && Engine::timeScale() != static_cast<double>(replaySpeed))
        Engine::setTimeScale(static_cast<double>(replaySpeed));
}

void NetFightControls::FixedStepTick() {
    const bool replay = AttackInfo::isReplay;
    if (replay && replayPauseButtonClicked) {
        if (fightPhase() != NetFightPhase::Ended) {
            // Taps made during the pause may have moved the selection, so the recorded one is
            // restored first. This runs while still paused, which also suppresses the select
            // effect.
            if (replayPaused()) ReplayPlayback_NodeSelected(replay_lastSelectedNodeid);
            setReplayPaused(!replayPaused());
            if (replayPaused())
                Audio::pauseAll();
            else
                Audio::resumeAll();
            if (auto* s = replayPauseButtonSprite.get())
                s->setSprite(replayPaused() ? replayPlaySprite : replayPauseSprite);
        }
        // Cleared even when the fight has ended and the press did nothing, so that it cannot act
        // later.
        replayPauseButtonClicked = false;
    }
    if (replay && replayPaused()) {
        // Selections made while paused are not recorded, and the return keeps the fight itself
        // from advancing.
        applyTap(false);
        return;
    }

    // A mismatch is only logged. The fight objects are stepped by fixedDeltaTime in either case.
    if (Engine::fixedDeltaTime() > static_cast<double>(fixedDeltaTime) + kStepTolerance)
        Log::error("WTFFFFFF KOUKNI SEM; fdt: {}, dfdt: {}", Engine::fixedDeltaTime(), fixedDeltaTime);

    // Objects move before actions in live fights and replays alike, so a replayed action meets the
    // fight at the same point of the step as when it was recorded.
    StepFightObjects();

    if (replay) {
        // Several events may share one frame, so all that are due are taken before the step goes
        // on.
        while (ReplayRecorder::PlaybackEventAtCurrentFrame()) {
            auto event = ReplayRecorder::PopReplayEventForPlayback();
            if (event) event->Execute();
        }
        // A tap made while paused is not kept for the next pause: every step consumes what waits.
        clickToRegisterInFixedStep.reset();
        nodeTapToRegisterInFixedStep = {};
        progToInstallInFixedStep = {};
        progToUninstallInFixedStep.reset();
    } else {
        applyLiveActions();
    }

    stepPhaseTimers();
    // Comes last, so a program removed during this step is not freed while the rest of the step
    // runs.
    NetProgram::FreeRemovedPrograms();
}

// The recorder advances first, ahead of everything that moves. After the end the shared virus and
// turret updates stop, while nodes and packets still step.
void NetFightControls::StepFightObjects() {
    ReplayRecorder::FUpdate(fixedDeltaTime);

    if (fightPhase() != NetFightPhase::Ended) {
        NetVirus_Worms::StaticUpdate();
        NetVirus_Beam::StaticUpdate();
        NetSecurity_Turret::StaticUpdate();
    }

    if (SceneTypeMethods::PureFight(SceneInfo::GetSceneType())) {
        // Index loop: a node's step may change the registry's contents but not its length.
        for (size_t i = 0; i < NetNodeManager::allNodes.size(); ++i)
            if (NetNode* nn = NetNodeManager::allNodes[i].get()) nn->fightCtrl->FUpdate(fixedDeltaTime);
    }

    StepPackets(activePackets);
}

void NetFightControls::StepPackets(std::vector<Ref<NetPacket>>& packets) {
    // Backwards, as a packet's step may end it or start another; the ended ones are dropped afterwards.
    bool sawInactive = false;
    for (size_t i = packets.size(); i-- > 0;) {
        // The list may have shrunk during an earlier packet's step. Packets appended meanwhile lie
        // behind the index and wait for the next call.
        if (i >= packets.size()) continue;
        NetPacket* packet = packets[i].get();
        if (packet && packet->active)
            packet->FUpdate();
        else
            sawInactive = true;
    }
    // Erasing only after the loop keeps the indices valid. A packet that ends in its own step goes
    // unnoticed in that pass and is dropped when a later pass finds an inactive one.
    if (sawInactive) std::erase_if(packets, [](const Ref<NetPacket>& p) { return !p || !p->active; });
}

// Removal, installation and tap run in this fixed order. Both program actions use the current
// selection, so the tap that may change it has to come last.
void NetFightControls::applyLiveActions() {
    // The exchange empties the slot whatever happens next, and lock yields null if the program has
    // gone since the click.
    if (auto program = std::exchange(progToUninstallInFixedStep, {}).lock(); program && selectedNode) {
        NetNode* node = selectedNode;
        const auto& list = node->fightCtrl->installedPrograms;
        // The selection may have changed between click and step; a program that is not on the
        // selected node is left alone.
        const auto at = std::find(list.begin(), list.end(), program);
        if (at != list.end()) {
            const auto* props = NetProgramTypeMethods::GetProgramProperties(program->GetProgramType());
            // A type without properties is treated as NetSecurity, which may not be removed. An AI
            // may be removed only if it is on the attacker's side.
            const NetProgramCategory category = props ? props->programCategory : NetProgramCategory::NetSecurity;
            bool allowed = category != NetProgramCategory::NetSecurity;
            if (category == NetProgramCategory::NetAI) {
                auto* ai = dynamic_cast<NetAI*>(program.get());
                allowed = ai && ai->aiAffiliation == FightAffiliation::Attacker;
            }
            if (allowed) {
                // The index the replay finds it at: its place now, at this point of the step.
                const int index = static_cast<int>(at - list.begin());
                UninstallProgram(program.get());
                ReplayRecorder::RegisterReplayEvent_ProgramUninstalled(node->serverId, index);
            }
        }
    }

    if (auto* item = progToInstallInFixedStep.get(); item && selectedNode) {
        // An installation may end a stealth mission, which clears the selection: keep the node.
        NetNode* node = selectedNode;
        const NetProgramType type = item->programType;
        const NetFightPhase phaseBefore = fightPhase();
        // The null target makes the installation use the selected node.
        const bool installed = InstallVirus(type, NetProgramManager::GetProgramLevel(type), nullptr);
        if (installed) {
            NetProgramManager::RemoveCompiledProgram(type, 1);
            item->setNumInstancesAvailable(item->numInstancesAvailable() - 1);
        }
        // A refused installation that changed the phase is recorded too, so that the replay changes it alike.
        if (installed || fightPhase() != phaseBefore)
            ReplayRecorder::RegisterReplayEvent_ProgramInstalled(node->serverId,
                                                                 NetProgramTypeUtils::GetNetProgramTypeId(type));
    }
    // Cleared outside the condition, so an item clicked with no node selected is not installed
    // when one is selected later.
    progToInstallInFixedStep = {};

    applyTap(true);
}

void NetFightControls::applyTap(bool record) {
    // Both waiting taps are taken out before either is used, so one tap acts once.
    auto touch = std::move(clickToRegisterInFixedStep);
    clickToRegisterInFixedStep.reset();
    const Ref<NetNode> aimed = std::exchange(nodeTapToRegisterInFixedStep, {});
    if (!touch && !aimed) return;
    const bool hadSelection = selectedNode != nullptr;
    const int allSides = static_cast<int>(FightAffiliation::Neutral) | static_cast<int>(FightAffiliation::Defender) |
                         static_cast<int>(FightAffiliation::Attacker);
    // An aimed node wins over the screen position. Without one, the check above guarantees that
    // the touch is there to be read.
    NetNode* hit =
        aimed ? aimed.get() : NetNodeManager::GetNetNodeSeenNearestToScreenPosition(touch->endPosition, allSides);
    if (hit) {
        // NetNodeSelected does not clear the previous selection, so that has to happen first.
        DeselectAllNetNodes();
        NetNodeSelected(hit, true);
        PlaySound(selectNodeSound);
        if (record) ReplayRecorder::RegisterReplayEvent_NodeSelected(hit->serverId);
    } else if (hadSelection) {
        DeselectAllNetNodes();
        if (record) ReplayRecorder::RegisterReplayEvent_NodeDeselected();
    }
}

// Only a successful installation in a live fight outside missions counts towards the running
// reports.
bool NetFightControls::InstallVirus(NetProgramType programType, int level, NetNode* targetNode) {
    if (!instance) return false;
    const bool result = instance->InstallVirusImpl(programType, level, targetNode);
    if (result && !AttackInfo::isMission && !AttackInfo::isReplay) {
        instance->somethingNewFromLastFightSynch = true;
        instance->programUseCheck();
    }
    return result;
}

// Stealth programs need access to the node and a phase before Brute; brute ones need a node of the
// attacker. The first accepted one also moves the phase: a NetVirus placed while Viewing starts
// Brute directly. Programs of neither kind leave the phase alone, and InstallProgram has the last
// word.
bool NetFightControls::InstallVirusImpl(NetProgramType programType, int level, NetNode* targetNode) {
    NetNode* target = targetNode ? targetNode : selectedNode;
    if (!target) return false;
    const auto* props = NetProgramTypeMethods::GetProgramProperties(programType);
    if (!props) return false;
    const NetProgramCategory category = props->programCategory;
    const NetFightPhase phase = fightPhase();
    const bool ended = phase == NetFightPhase::Ended;
    const bool attackerNode = target->fightCtrl->affiliation == FightAffiliation::Attacker;
    const bool access = target->fightCtrl->stealthAccess();
    const bool stealthKind =
        category == NetProgramCategory::NetStealthVirus || programType == NetProgramType::AI_Stealth;
    const bool bruteKind = category == NetProgramCategory::NetVirus || programType == NetProgramType::AI_Offensive ||
                           programType == NetProgramType::AI_Defensive;
    if (stealthKind && (ended || phase == NetFightPhase::Brute || !access)) return false;
    if (bruteKind && (ended || !attackerNode)) return false;

    if (stealthKind && phase == NetFightPhase::Viewing) SetPhase(NetFightPhase::Stealth);
    if (bruteKind && phase != NetFightPhase::Brute) SetPhase(NetFightPhase::Brute);
    // Entering Brute may have ended the fight (a stealth mission): nothing is installed after its end.
    if (fightPhase() == NetFightPhase::Ended) {
        RefreshInstalledPrograms();
        return false;
    }

    auto program = NetProgramFactory::InstantiateProgram(programType, level);
    bool installed = program && target->fightCtrl->InstallProgram(program);
    RefreshInstalledPrograms();
    return installed;
}

void NetFightControls::UninstallProgram(NetProgram* program) {
    if (instance) instance->UninstallProgramImpl(program);
}

void NetFightControls::UninstallProgramImpl(NetProgram* program) {
    if (!program) return;
    // Hold the program while it leaves its node's list.
    auto keep = program->shared_from_this();
    program->Uninstall();
    RefreshInstalledPrograms();
}

// Only queues the item for the next step; a second click before then replaces the first.
void NetFightControls::VirusInventoryItemClicked(Ngui_Fight_VirusesInventoryItem* item) {
    if (instance) instance->progToInstallInFixedStep = Ref<Ngui_Fight_VirusesInventoryItem>(item);
}

void NetFightControls::NodeTapped(NetNode& node) {
    if (!instance) return;
    instance->clickToRegisterInFixedStep.reset();
    instance->nodeTapToRegisterInFixedStep = Ref<NetNode>(&node);
}

// Clicks on a node the attacker neither owns nor has access to are ignored. Otherwise the slot is
// emptied first, so an index out of range leaves nothing to uninstall.
void NetFightControls::InstalledVirusesItemClicked(int index) {
    if (!instance) return;
    if (selectedNode && selectedNode->fightCtrl->affiliation != FightAffiliation::Attacker &&
        !selectedNode->fightCtrl->stealthAccess())
        return;
    // With no node selected the step does nothing with it.
    instance->progToUninstallInFixedStep = {};
    if (!selectedNode) return;
    const auto& list = selectedNode->fightCtrl->installedPrograms;
    if (index >= 0 && index < static_cast<int>(list.size()))
        instance->progToUninstallInFixedStep = list[static_cast<size_t>(index)];
}

// A packet listed twice would be stepped twice in every fixed step, hence the search before
// adding.
void NetFightControls::RegisterActivePacket(NetPacket& packet) {
    for (auto& p : activePackets)
        if (p.get() == &packet) return;
    activePackets.emplace_back(&packet);
}

// Sets the selection even without an instance; only the panels and the effect need one.
void NetFightControls::NetNodeSelected(NetNode* nn, bool showSelectEffect) {
    if (!nn) return;
    nn->Select();
    selectedNode = nn;
    if (!instance) return;
    if (auto* inv = instance->virusesInventory.get()) inv->SetShown(true);
    RefreshInstalledPrograms();
    if (showSelectEffect && !instance->replayPaused()) instance->SpawnSelectEffect(*nn);
}

void NetFightControls::DeselectAllNetNodes() {
    for (auto& ref : NetNodeManager::allNodes)
        if (NetNode* nn = ref.get()) nn->Deselect();
    selectedNode = nullptr;
    if (!instance) return;
    if (auto* inv = instance->virusesInventory.get()) inv->SetShown(false);
    RefreshInstalledPrograms();
}

void NetFightControls::RefreshInstalledPrograms() {
    if (instance)
        if (auto* iv = instance->installedViruses.get()) iv->Refresh(selectedNode);
}

void NetFightControls::RefreshVirusesInventory() {
    if (instance)
        if (auto* inv = instance->virusesInventory.get()) inv->Refresh();
}

// Does nothing when recorded selections are not followed. The id is remembered only for a node
// that exists, for use when a pause ends.
void NetFightControls::ReplayPlayback_NodeSelected(int nodeId) {
    if (!instance || !instance->replay_RecordedNodesSelection) return;
    NetNode* node = nodeByServerId(nodeId);
    if (!node) return;
    instance->replay_lastSelectedNodeid = nodeId;
    DeselectAllNetNodes();
    NetNodeSelected(node, true);
}

// A recorded deselection changes nothing in playback, so the last node shown stays selected.
void NetFightControls::ReplayPlayback_NodeDeselected() {}

void NetFightControls::ReplayPlayback_ProgramInstalled(int nodeId, int programId) {
    NetProgramType type = NetProgramType::Empty;
    const bool known = NetProgramTypeUtils::GetNetProgramTypeById(programId, type);
    NetNode* node = nodeByServerId(nodeId);
    // A recording names types and nodes of another player's upload: skip what this fight does not know.
    if (!known || !node) {
        Log::warning("Replay installation skipped: node {}, program {}", nodeId, programId);
        return;
    }
    if (InstallVirus(type, NetProgramManager::GetProgramLevel(type), node)) {
        NetProgramManager::RemoveCompiledProgram(type, 1);
        if (instance)
            if (auto* inv = instance->virusesInventory.get()) inv->CopyInstalled(type);
    }
}

// The slot is the index registered just before the live removal, so it fits only if the list has
// the same order at this point. An index out of range is ignored.
void NetFightControls::ReplayPlayback_ProgramUninstalled(int nodeId, int slotId) {
    NetNode* node = nodeByServerId(nodeId);
    if (!node || slotId < 0 || slotId >= static_cast<int>(node->fightCtrl->installedPrograms.size())) return;
    UninstallProgram(node->fightCtrl->installedPrograms[static_cast<size_t>(slotId)].get());
}

void NetFightControls::ReplayPlayback_Ended() {
    DeselectAllNetNodes();
    SetPhase(NetFightPhase::Ended);
    if (!instance) return;
    if (auto* s = instance->replayPauseButtonSprite.get()) s->setSprite(instance->replayStoppedSprite);
    // Keeps taps working after the end, as a replay accepts them only while paused.
    instance->setReplayPaused(true);
    for (size_t i = 0; i < NetNodeManager::allNodes.size(); ++i)
        if (NetNode* nn = NetNodeManager::allNodes[i].get())
            for (size_t p = 0; p < nn->fightCtrl->installedPrograms.size(); ++p)
                nn->fightCtrl->installedPrograms[p]->setState(NetProgramState::Uninited);
    const bool won = instance->resultsTriangle && instance->resultsTriangle->SomeObjectiveCompleted();
    PlaySound(won ? instance->fightWonSound : instance->fightLostSound);
}

// Scale and fixed step change together: the paused step is far shorter than the fight's, so
// resuming has to restore both.
void NetFightControls::setReplayPaused(bool paused) {
    replayPaused_ = paused;
    for (auto& p : activePackets)
        if (p) p->setUpdateDisabled(paused);
    if (paused) {
        Engine::setTimeScale(kPausedTimeScale);
        Engine::setFixedDeltaTime(kPausedFixedStep);
    } else {
        Engine::setTimeScale(static_cast<double>(replaySpeed));
        Engine::setFixedDeltaTime(fixedDeltaTime);
    }
}

// Cycles 1, 2, 4 and back to 1. During a pause the new speed waits until the replay resumes.
void NetFightControls::CycleReplaySpeed() {
    replaySpeed = replaySpeed == 1 ? 2 : replaySpeed == 2 ? 4 : 1;
    if (auto* s = replaySpeedButtonSprite.get())
        s->setSprite(replaySpeed == 1 ? replaySpeed_1 : replaySpeed == 2 ? replaySpeed_2 : replaySpeed_4);
}

} // namespace zq
