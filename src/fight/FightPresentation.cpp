// The fight's look and sound: node effects, edge highlights, alarms, music, the mission chat and the listeners.
// Nothing here changes the course of the fight.
#include <algorithm>
#include <random>

#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/visuals/NetEdgeVisualManager.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "world/Mission.h"

namespace zq {

namespace {
// Prefix of the pools that SpawnNodeEffect registers itself, which keeps them apart from pools
// named after the bare effect.
constexpr const char* kEffectPool = "generalNodeFx";
} // namespace

// An empty name means silence, so callers can pass a sound that was not set without testing it.
void NetFightControls::PlaySound(const std::string& name) {
    if (!name.empty()) Audio::play(name);
}

// Returns a reference, so the fallback has to be static to outlive the call. Without an instance
// the name is empty and PlaySound does nothing with it. The getters below work in the same way.
const std::string& NetFightControls::downloadedGoldSound() {
    static const std::string none;
    return instance ? instance->downloadedGoldSound_Inspector : none;
}
const std::string& NetFightControls::downloadedBCoinsSound() {
    static const std::string none;
    return instance ? instance->downloadedBCoinsSound_Inspector : none;
}
const std::string& NetFightControls::downloadedCoreSound() {
    static const std::string none;
    return instance ? instance->downloadedCoreSound_Inspector : none;
}
const std::string& NetFightControls::startedDownloadingGoldSound() {
    static const std::string none;
    return instance ? instance->startedDownloadingGoldSound_Inspector : none;
}
const std::string& NetFightControls::startedDownloadingBCoinsSound() {
    static const std::string none;
    return instance ? instance->startedDownloadingBCoinsSound_Inspector : none;
}
const std::string& NetFightControls::startedDownloadingCoreSound() {
    static const std::string none;
    return instance ? instance->startedDownloadingCoreSound_Inspector : none;
}

// The effect "nodeSelectedEffect" becomes "generalNodeFx.nodeSelectedEffect".
std::string NetFightControls::EffectPoolName(const std::string& effect) {
    return std::string(kEffectPool) + "." + effect;
}

// Looks for a template in three places: a pool named like the effect, then the prefixed pool, then
// the instance's table of node effects. An effect found in none of them is silently skipped.
void NetFightControls::SpawnNodeEffect(const std::string& effect, NetNode& node) {
    if (effect.empty()) return;
    std::string pool = effect;
    if (!Pools::hasTemplate(pool)) {
        pool = EffectPoolName(effect);
        if (!Pools::hasTemplate(pool)) {
            if (!instance) return;
            auto it = instance->nodeEffects.find(effect);
            if (it == instance->nodeEffects.end() || !it->second) return;
            // Registered at first use; the next call for this effect finds the prefixed pool and
            // does not need the table.
            Pools::registerTemplate(pool, it->second);
        }
    }
    const SceneObject& placement = node.object();
    Pools::spawn(pool, placement.position(), placement.rotation());
}

void NetFightControls::SpawnSelectEffect(NetNode& node) {
    SpawnNodeEffect("nodeSelectedEffect", node);
}

void NetFightControls::SpawnAccessEffect(NetNode& node) {
    SpawnNodeEffect("accessGrantedEffect", node);
}

// The visual effect appears in every phase, but the sound is held back in Stealth. Affiliations
// other than attacker and defender show nothing.
void NetFightControls::ShowAffiliationChangedEffect(NetNode& node) {
    NetFightControls* fc = instance;
    if (!fc) return;
    const bool stealth = fightPhase() == NetFightPhase::Stealth;
    switch (node.fightCtrl->affiliation) {
    case FightAffiliation::Attacker:
        SpawnNodeEffect("affiliationChangedToAttacker", node);
        if (!stealth) PlaySound(fc->affiliationChangedSound_ToAttacker);
        break;
    case FightAffiliation::Defender:
        SpawnNodeEffect("affiliationChangedToDefender", node);
        if (!stealth) PlaySound(fc->affiliationChangedSound_ToDefender);
        break;
    default:
        break;
    }
}

// Lights the edges whose two ends both belong to the defender. Each such edge is met from both
// ends, so it is requested once in each direction.
void NetFightControls::ShowDefendersEdgeHighlights() {
    if (!NetEdgeVisualManager::showDefendersEdgeHighlights) return;
    for (auto& ref : NetNodeManager::allNodes) {
        NetNode* nn = ref.get();
        if (!nn || nn->fightCtrl->affiliation != FightAffiliation::Defender) continue;
        for (auto& nbRef : nn->neighbors)
            if (NetNode* nb = nbRef.get(); nb && nb->fightCtrl->affiliation == FightAffiliation::Defender)
                NetEdgeVisualManager::ShowEdgeHighlight(*nn, *nb, NetEdgeVisualManager::edgeDefenderHighlightMaterial,
                                                        -1);
    }
}

// Goes over all edges whoever holds their ends, so it also clears highlights whose reason has
// since gone.
void NetFightControls::HideAllEdgeHighlights() {
    for (auto& ref : NetNodeManager::allNodes)
        if (NetNode* nn = ref.get())
            for (auto& nbRef : nn->neighbors)
                if (NetNode* nb = nbRef.get()) NetEdgeVisualManager::HideEdgeHighlight(*nn, *nb);
}

// The mask may name several affiliations; a neighbour is highlighted when its own is among them.
void NetFightControls::HighlightNeighboringNetNodes(NetNode& node, int targetAffiliationMask) {
    for (auto& nbRef : node.neighbors)
        if (NetNode* nb = nbRef.get();
            nb && FightAffiliationMethods::InMask(nb->fightCtrl->affiliation, targetAffiliationMask))
            nb->Highlight();
}

void NetFightControls::UnhighlightAllNetNodes() {
    for (auto& ref : NetNodeManager::allNodes)
        if (NetNode* nn = ref.get()) nn->Unhighlight();
}

// An alarm is a function stored under its name. A name that is missing or has no function is
// ignored, so a scene need not define all alarms.
void NetFightControls::showAlarm(const std::string& which) {
    auto it = alarms.find(which);
    if (it == alarms.end() || !it->second) return;
    // The alarm is attached to the camera, so it stays in view; it switches itself off after its own delay.
    it->second(Engine::findObject("Main Camera"));
}

// SetPhase calls this at the end of the fight, so that these sounds do not play on over the
// outcome.
void NetFightControls::stopRunningSounds() {
    for (const std::string* name : {&runningSoundIon, &runningSoundWorms, &runningSoundTurret})
        if (!name->empty()) Audio::stopSound(*name);
}

// A negative value means not chosen yet. The first call draws 0 or 1, and later calls keep it.
const std::string& NetFightControls::earlyBruteMusic_clipName() {
    if (bruteMusicVariantChosen < 0) bruteMusicVariantChosen = std::random_device{}() % 2;
    return bruteMusicVariantChosen == 1 ? earlyBruteMusicVar1_clipName : earlyBruteMusicVar2_clipName;
}

// Shares the choice with the early music, so both parts come from the same variant whichever is
// asked for first.
const std::string& NetFightControls::lateBruteMusic_clipName() {
    if (bruteMusicVariantChosen < 0) bruteMusicVariantChosen = std::random_device{}() % 2;
    return bruteMusicVariantChosen == 1 ? lateBruteMusicVar1_clipName : lateBruteMusicVar2_clipName;
}

// Schedules one chat line. A line waits only if its trigger is Delay; lines started by an event
// have a delay of zero.
void NetFightControls::ShowMissionChatMessage(int msgId) {
    // Set before the range check, so an id out of range, such as -1, starts nothing but still
    // cancels a line that is waiting.
    nextMissionChatMessageId = msgId;
    if (msgId < 0 || static_cast<size_t>(msgId) >= missionChat.size()) return;
    const MissionChatLine& line = missionChat[static_cast<size_t>(msgId)];
    const float delay = line.trigger == MissionPopupMessageTrigger::Delay ? static_cast<float>(line.delay) : 0.0f;
    startRoutine(missionChatRoutine(msgId, delay));
}

Routine NetFightControls::missionChatRoutine(int msgId, float delay) {
    co_await Wait::seconds(delay);
    if (msgId != nextMissionChatMessageId) co_return;
    const MissionChatLine& line = missionChat[static_cast<size_t>(msgId)];
    if (!line.text.empty()) Ngui_TransparentPopupPanel::ShowNewMessage(line.speaker, line.text, 0, nullptr, "");
    // Moving the id on also stops a second routine that waits for the same line, so the line does
    // not appear twice.
    nextMissionChatMessageId += 1;
    const size_t next = static_cast<size_t>(msgId) + 1;
    // Delay lines follow one another by themselves. The chain stops at a line with any other
    // trigger, which has to wait for its event.
    if (next < missionChat.size() && missionChat[next].trigger == MissionPopupMessageTrigger::Delay)
        ShowMissionChatMessage(msgId + 1);
}

// Shows the first line with this trigger, and any Delay lines right after it follow through the
// routine. Later lines with the same trigger are not reached from here.
void NetFightControls::ShowTriggerBasedMissionChatMessage(MissionPopupMessageTrigger trig) {
    for (size_t i = 0; i < missionChat.size(); ++i)
        if (missionChat[i].trigger == trig) {
            ShowMissionChatMessage(static_cast<int>(i));
            return;
        }
}

// Needs an instance, so a listener that registers before the fight controls exist is not recorded.
// Registering twice has no further effect, which keeps a listener from being told twice. The list
// holds plain pointers, so a listener must deregister before it is destroyed.
void NetFightControls::RegisterNodesAffiliationChangeListener(NodesAffiliationChangeListener* listener) {
    if (!instance || !listener) return;
    auto& list = instance->nodesAffiliationChangeListeners;
    if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

// Removing a listener that is not in the list, or after the instance is gone, does nothing.
void NetFightControls::DeregisterNodesAffiliationChangeListener(NodesAffiliationChangeListener* listener) {
    if (instance) std::erase(instance->nodesAffiliationChangeListeners, listener);
}

// Follows the same rules as the list for affiliation changes, but is a separate list: a listener
// interested in both must register with each.
void NetFightControls::RegisterInstalledProgramsUpdateListener(InstalledProgramsUpdateListener* listener) {
    if (!instance || !listener) return;
    auto& list = instance->installedProgramsUpdateListeners;
    if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void NetFightControls::DeregisterInstalledProgramsUpdateListener(InstalledProgramsUpdateListener* listener) {
    if (instance) std::erase(instance->installedProgramsUpdateListeners, listener);
}

void NetFightControls::NetNodesAffiliationChanged(NetNode& netNode, FightAffiliation prevAffil) {
    if (instance) instance->NetNodesAffiliationChangedImpl(netNode, prevAffil);
}

void NetFightControls::NetNodesAffiliationChangedImpl(NetNode& netNode, FightAffiliation prevAffil) {
    // A listener may deregister itself while it is told: walk a copy.
    const auto listeners = nodesAffiliationChangeListeners;
    for (auto* listener : listeners)
        listener->NodesAffiliationChanged(netNode, prevAffil);
    // Done after the listeners have run, so the renewed selection reflects whatever they changed.
    if (selectedNode == &netNode) {
        DeselectAllNetNodes();
        NetNodeSelected(&netNode, false);
    }
}

void NetFightControls::InstalledProgramsUpdated(NetNode& node) {
    if (!instance) return;
    // Walks a copy, as for affiliation changes. A listener removed during the walk is still in the
    // copy and may be called, so it has to stay alive until the walk is over.
    const auto listeners = instance->installedProgramsUpdateListeners;
    for (auto* listener : listeners)
        listener->NodesInstalledProgramsUpdated(node);
    // The list of installed programs is refreshed only when the changed node is the selected one.
    if (selectedNode == &node) RefreshInstalledPrograms();
}

} // namespace zq
