/*
 * Runs a guided hack as a chain of numbered phases laid over the ordinary fight. start() resets
 * the shared fight state and launches the routine that loads the built-in reply, while the first
 * frame() enters phase 0. From there each phase runs through TutorialAction, which either shows a
 * message and moves on or points at something and waits. The waiting phases are ended from outside
 * it: by clicks in HandleClick, by an install, by a node changing sides or by the victory test.
 * Programs are installed only in fixedStep, from the request left in progToInstallInFixedStep.
 */
#include "world/TutorialCControls.h"

#include <cmath>

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "fight/AttackInfo.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/behaviour/NetNodeSpecialFightProperties.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "programs/NetProgram.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramSettings.h"
#include "shell/input/TouchTracker.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/TutorialManager.h"

namespace zq {

namespace {
// Seconds of downloading the Core and the Farm hold.
constexpr float coreDownloadSeconds = 5, farmDownloadSeconds = 3;
constexpr double loadDelay = 0.25;

// For example 2.6 gives 3, 2.5 gives 2 and 3.5 gives 4. std::nearbyint follows the current
// floating-point rounding mode, so this holds under the default one.
int lootFigure(float amount) {
    return static_cast<int>(std::nearbyint(amount)); // halves to the even neighbour
}
} // namespace

// The numbers are compared literally in HandleClick, NetNodesAffiliationChangedImpl,
// InstallVirusImpl and TutorialAction, and HandleClick also relies on their order with its test
// against 75. A new or renumbered phase has to be checked in all of these.
TutorialCControls::TutorialCControls()
    : TutorialPhases({0, 10, 20, 30, 40, 50, 55, 60, 70, 75, 80, 90, 100, 110, 120}) {}

std::string TutorialCControls::BuiltInFightReply() {
    // Core, Connection, Farm and Library at level 1; the Library in the middle, the Connection its one way in.
    return "0,0,7,1,0;1,0,8,1,0;3,0,11,1,0;2,0,24,1,0;"
           "@235,6*0*9_-1*0*-11_0*0*0_-5*0*10_|0*2_0*3_1*2_2*3_|0_1_2_3_;"
           "@0,Rookery,2000,64,500,0,0,0,0,0,1,16800,44500,46,100"
           "@0,235,3,1,10,2069742;"
           "@235,Trainee,2000,64,500,0,0,0,0,0,1,16800,44500,46,0";
}

// The lambda reads actTutPhase() when it runs, so TutorialAction gets the phase actually reached
// and never the raw toValue, which is -1 by default.
void TutorialCControls::TutorialAdvance(int toValue) {
    Advance(toValue, [this] { startRoutine(TutorialAction(actTutPhase())); });
}

void TutorialCControls::start() {
    resetFightStatics();
    runningSoundIon = NetProgramSettings::virProps_IonCannon().runningSound;
    runningSoundWorms = NetProgramSettings::virProps_Worms().runningSound;
    runningSoundTurret = NetProgramSettings::secProps_Turret().runningSound;
    ReplayRecorder::Reset();
    startRoutine(LoadBuiltInTarget());
}

Routine TutorialCControls::LoadBuiltInTarget() {
    co_await Wait::endOfFrame();
    co_await Wait::seconds(loadDelay);
    DeselectAllNetNodes();
    // Nothing here is played back: no replay controls.
    for (auto* b : {replaySpeedButton.get(), replayPauseButton.get()})
        if (b) b->object().setActive(false);
    if (auto* l = netNameLabel.get()) l->setText(AttackInfo::targetNick());
    if (auto* l = netLevelLabel.get()) l->setText("");
    if (auto* b = experienceBar.get()) b->setValue(0);
    // A mission or replay watched before must not make the reader take this reply for one of theirs.
    AttackInfo::isMission = false;
    AttackInfo::isReplay = false;
    // The null exception marks the reply as a success. The Core and Farm looked up below come from
    // this reply, so their storage can be resized only after it.
    ProcessNetResult_GetUsersNet(BuiltInFightReply(), nullptr);
    setFightPhase(NetFightPhase::Brute);
    // Capacity is set to download speed times seconds, so the download lasts a fixed time whatever
    // the speed: at 40 a second the Core would hold 200 and the Farm 120.
    if (auto* core = NetNodeManager::coreNode())
        if (auto* s = dynamic_cast<NetNodeSpecialFightProperties_NodeWithDownloadableStorage*>(
                core->fightCtrl->specialProps.get()))
            s->SpecialTutorialCapacityAlteration(static_cast<float>(s->GetDownloadSpeed()) * coreDownloadSeconds);
    if (auto* farm = NetNodeManager::GetFirstNodeOfType(NetNodeType::Farm))
        if (auto* s = dynamic_cast<NetNodeSpecialFightProperties_NodeWithDownloadableStorage*>(
                farm->fightCtrl->specialProps.get()))
            s->SpecialTutorialCapacityAlteration(static_cast<float>(s->GetDownloadSpeed()) * farmDownloadSeconds);
}

// A click first cuts short a running tutorial wait, and the same click may then go on to select a
// node.
void TutorialCControls::frame() {
    if (TouchTracker::clickJustOccured) SkipTutWaitForSeconds();
    // Runs once, on the first frame: the indicators are hidden and their flags cleared before
    // phase 0 starts.
    if (!started()) {
        for (auto& entry : tutIndicators) {
            if (SceneObject* o = entry.item2.get()) o->setActive(false);
            entry.item3 = false;
        }
        TutorialAdvance(0);
    }
    // A click counts for the network only once no touch is still held, and only if the interface
    // did not claim it. Otherwise pressing a button would also select the node behind it.
    if (fightPhase() != NetFightPhase::Ended && TouchTracker::trackedTouchesCount == 0 &&
        TouchTracker::clickJustOccured && TouchTracker::lastClickTrackedTouch &&
        TouchTracker::lastClickTrackedTouch->use != TrackedTouchUse::Gui)
        HandleClick();
    RefreshLootLabels();
}

void TutorialCControls::HandleClick() {
    const int phase = actTutPhase();
    // Between phases 30 and 75, and before 30, clicks leave the selection alone, so the Connection
    // chosen in phase 30 is still selected when phase 50 asks for the install.
    if (phase != 30 && phase < 75) return;
    DeselectAllNetNodes();
    // The affiliations are combined as bit flags, so nodes of all three sides can be hit.
    const int allSides = static_cast<int>(FightAffiliation::Neutral) | static_cast<int>(FightAffiliation::Defender) |
                         static_cast<int>(FightAffiliation::Attacker);
    NetNode* hit = NetNodeManager::GetNetNodeSeenNearestToScreenPosition(TouchTracker::lastClickPosition, allSides);
    if (!hit) return;
    if (phase == 30) {
        if (hit->nodeType() != NetNodeType::Connection) return;
        NetNodeSelected(hit, true);
        PlaySound(selectNodeSound);
        TutorialAdvance();
        return;
    }
    NetNodeSelected(hit, true);
    PlaySound(selectNodeSound);
    NetNode* library = NetNodeManager::GetFirstNodeOfType(NetNodeType::Library);
    if (phase == 75 && hit == library) {
        TutorialAdvance();
    } else if (phase == 80 && hit != library && library && library->fightCtrl->installedPrograms.empty()) {
        // Selecting, say, the Farm while the Library has no program on it returns to phase 75,
        // which points at the Library again. With one program there the phase stays at 80.
        TutorialAdvance(75);
    }
}

void TutorialCControls::RefreshLootLabels() {
    if (!coreStorageProperties) {
        if (auto* l = goldLootLabel.get()) l->setText("0");
        if (auto* l = bcoinsLootLabel.get()) l->setText("0");
        return;
    }
    // The parts are summed before rounding: 10.4 and 10.4 show as 21, where rounding each first
    // would show 20.
    const float gold = downloadedGoldWithoutCore() + coreStorageProperties->GetAmountOfDataDownloaded_Gold();
    const float bc = downloadedBitcoinsWithoutCore() + coreStorageProperties->GetAmountOfDataDownloaded_Bitcoin();
    if (auto* l = goldLootLabel.get()) l->setText(ML::ToString(lootFigure(gold)));
    if (auto* l = bcoinsLootLabel.get()) l->setText(ML::ToString(lootFigure(bc)));
}

void TutorialCControls::fixedStep() {
    StepFightObjects();

    if (auto* item = progToInstallInFixedStep.get(); item && selectedNode) {
        // The node is kept before the install so that the replay event names the node that was
        // selected at the time. The stock and the item's count drop only if the install succeeds.
        NetNode* node = selectedNode;
        const NetProgramType type = item->programType;
        if (InstallVirus(type, NetProgramManager::GetProgramLevel(type), nullptr)) {
            NetProgramManager::RemoveCompiledProgram(type, 1);
            item->setNumInstancesAvailable(item->numInstancesAvailable() - 1);
            ReplayRecorder::RegisterReplayEvent_ProgramInstalled(node->serverId,
                                                                 NetProgramTypeUtils::GetNetProgramTypeId(type));
        }
    }
    // The request is dropped whether or not it was carried out, so a tap made with no node
    // selected is not installed later on.
    progToInstallInFixedStep = {};
    NetProgram::FreeRemovedPrograms();
}

void TutorialCControls::CheckForAttackersVictoryImpl() {
    if (AttackerTookEverything()) TutorialAdvance(110);
}

void TutorialCControls::NetNodesAffiliationChangedImpl(NetNode& netNode, FightAffiliation prevAffil) {
    NetFightControls::NetNodesAffiliationChangedImpl(netNode, prevAffil);
    // Only a change of sides in phase 55 or 60 leads to 70, so later captures do not repeat that
    // message. The Core leads to 90 from any phase.
    if (actTutPhase() == 55 || actTutPhase() == 60) TutorialAdvance(70);
    if (&netNode == NetNodeManager::coreNode()) TutorialAdvance(90);
}

bool TutorialCControls::InstallVirusImpl(NetProgramType programType, int level, NetNode* targetNode) {
    // With neither a target nor a selected node this returns before the phase test, so phase 50
    // keeps waiting.
    if (!targetNode && !selectedNode) return false;
    const bool installed = NetFightControls::InstallVirusImpl(programType, level, targetNode);
    if (actTutPhase() == 50) TutorialAdvance();
    return installed;
}

// Phases 30, 50, 60, 75, 80 and 100 wait for an event handled elsewhere, and 120 is the last. The
// others advance by themselves.
Routine TutorialCControls::TutorialAction(int phase) {
    HideAllTutIndicators();
    switch (phase) {
    case 0:
        TutorialAdvance();
        break;
    case 10:
        co_await TutorialWaitForSeconds(3);
        Message("TutC_K1");
        TutorialAdvance();
        break;
    case 20:
        co_await TutorialWaitForSeconds(2);
        Message("TutC_K2");
        TutorialAdvance();
        break;
    case 30:
        co_await TutorialWaitForSeconds(0.75f);
        if (SceneObject* pointer = ShowTutIndicator()) {
            NetNode* connection = NetNodeManager::GetFirstNodeOfType(NetNodeType::Connection);
            PointAt(*pointer, connection ? &connection->object() : nullptr);
        }
        break;
    case 40:
        co_await TutorialWaitForSeconds(0.5f);
        Message("TutC_K3");
        TutorialAdvance();
        break;
    case 50:
        co_await TutorialWaitForSeconds(0.75f);
        if (SceneObject* pointer = ShowTutIndicator()) {
            auto* inventory = virusesInventory.get();
            auto* item =
                inventory ? inventory->object().getComponentInChildren<Ngui_Fight_VirusesInventoryItem>() : nullptr;
            if (item) PinTo(*pointer, item->object(), programPointerPlace);
        }
        break;
    case 55:
        SwitchPlaylist(playlistControllerName, duringFightPlaylistName, duringFightClipName);
        co_await TutorialWaitForSeconds(0.5f);
        Message("TutC_K3b");
        // A node may change sides during the half-second wait and move the tutorial to 70. Without
        // this test the routine would then advance a second time.
        if (actTutPhase() == 55) TutorialAdvance();
        break;
    case 70:
        co_await TutorialWaitForSeconds(0.5f);
        Message("TutC_K4");
        co_await TutorialWaitForSeconds(0.75f);
        TutorialAdvance();
        break;
    case 75:
        if (SceneObject* pointer = ShowTutIndicator()) {
            NetNode* library = NetNodeManager::GetFirstNodeOfType(NetNodeType::Library);
            PointAt(*pointer, library ? &library->object() : nullptr);
        }
        break;
    case 90:
        Message("TutC_K5");
        TutorialAdvance();
        break;
    case 110:
        PlaySound(fightWonSound);
        Message("TutC_K6");
        // The progress reported is phase 0 of Tutorial_D, not a phase of this scene.
        NetRequest::NetRequest_setTutorial(PlayerInfo::playerId(),
                                           TutorialManager::GetGlobalTutorialPhaseIdentifier(0, SceneType::Tutorial_D),
                                           ProcessNetResult_ProgressReported);
        TutorialAdvance();
        break;
    case 120:
        co_await TutorialWaitForSeconds(1.55f);
        ShowTutIndicator();
        break;
    default: // 60, 80 and 100 wait for the fight
        break;
    }
}

// Runs when the progress request is answered; on an error the counts are not sent. They are read
// at that moment, after the installs have reduced them: ten copies with four installed are sent as
// six.
void TutorialCControls::ProcessNetResult_ProgressReported(const std::string&, const NetRequestException* exc,
                                                          const std::any&) {
    if (exc) return;
    // The server keeps the copies the player did not use.
    std::vector<Tuple<NetProgramType, int>> counts;
    for (const auto& record : NetProgramManager::GetCompiledProgramsList())
        if (record) counts.push_back({record->programType, record->numberCompiled()});
    NetRequest::NetRequest_EditCompiledProgramsNumbers(PlayerInfo::playerId(), counts, nullptr);
}

} // namespace zq
