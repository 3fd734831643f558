/*
 * Leads through numbered tutorial phases on the player's network: buying and building a security
 * node, then a staged fight simulated here. In phases 110 to 140 `frame` counts down a timer for
 * the fighting nodes, and a node whose timer runs out sends packets. `PacketArrivalFunc` takes
 * health from the node hit, changes its side at 0 and moves the phases on. Both work on
 * `nodesFightStatus`, which holds each node with its health and timer; the packets in
 * `activePackets` are moved in `fixedStep`.
 */
#include "world/TutorialBControls.h"

#include "administration/Ngui_Administration_NodesShopWindow.h"
#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "devtools/FadeOutOverlayMusicAfterStart.h"
#include "fight/NetFightControls.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/visuals/FirewallIndicator.h"
#include "network/visuals/LevelIndicator.h"
#include "network/visuals/NetNodeVisualProperties.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetPacket.h"
#include "programs/NetProgramSettings.h"
#include "shell/input/TouchTracker.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/TutorialManager.h"
#include "world/TutorialShopSteps.h"

namespace zq {

namespace {
namespace Shop = TutorialShopSteps;
using ShopTab = Ngui_Administration_NodesShopWindow::NodesShopTab;
using FA = FightAffiliation;

void report(int globalPhase) {
    NetRequest::NetRequest_setTutorial(PlayerInfo::playerId(), globalPhase, nullptr);
}
// Tenths of a second in the program tables.
float seconds(const std::vector<int>& tenths) {
    return tenths.empty() ? 0.0f : static_cast<float>(tenths[0]) / 10;
}
constexpr float wormsFadeSeconds = 1;

// The firewall bar a node has in this scene shows only for the staged fight.
void showFirewallBar(NetNode& node, bool shown) {
    if (NetNodeVisualProperties* look = node.visualProp.get())
        if (FirewallIndicator* bar = look->firewallIndicator.get()) bar->object().setActive(shown);
}
} // namespace

TutorialBControls::TutorialBControls()
    : TutorialPhases({0, 15, 20, 30, 50, 60, 70, 90, 100, 110, 120, 130, 140, 145, 150, 170}) {}

void TutorialBControls::TutorialAdvance(int toValue) {
    Advance(toValue, [this] { startRoutine(TutorialAction(actTutPhase())); });
}

bool TutorialBControls::NodeIsFinishedBuilding(NetNodeType type) {
    return Shop::NodeIsFinishedBuilding(type);
}

void TutorialBControls::start() {
    NetAdministrationControls::start();
    // The shop button stays out of reach until phase 50 offers it.
    if (auto* b = nodesShopButton.get()) b->object().setActive(false);
    HideAllTutIndicators();
}

void TutorialBControls::frame() {
    if (TouchTracker::clickJustOccured) SkipTutWaitForSeconds();
    if (!started()) {
        // The phases wait for the network to be ready. The flag keeps a later frame from starting
        // them a second time while `started()` is still false.
        if (!netReady || phasesStarted_) return;
        phasesStarted_ = true;
        DeselectAllNetNodes();
        // Who already owns the security node has nothing left to buy, so an earlier target is
        // raised to 100; a later one stays. This has to happen before AdvanceToTarget.
        if (NetNodeManager::GetFirstNodeOfType(NetNodeType::SecurityUnit1) &&
            TutorialManager::GetTargetTutorialPhase() < 100)
            TutorialManager::TutPhaseToJumpTo =
                TutorialManager::GetGlobalTutorialPhaseIdentifier(100, SceneType::Unknown);
        AdvanceToTarget([this] { TutorialAdvance(); });
    }
    // After phase 140 no node fires any more, while packets still on their way are moved on by
    // `fixedStep`, which doesn't look at the phase.
    if (actTutPhase() >= 110 && actTutPhase() <= 140) StepScriptedFight(static_cast<float>(Engine::deltaTime()));
}

void TutorialBControls::fixedStep() {
    ReplayRecorder::FUpdate(0.04f);
    NetFightControls::StepPackets(activePackets);
}

// Lets each node whose timer has run out fire. A defender shoots at all its neighbours that aren't
// defenders, apart from connections; an attacker shoots at one neighbour. Neutral nodes don't fire
// and their timers stand still. A node fires at most once per call, as its timer is set anew and a
// long frame's excess is dropped.
void TutorialBControls::StepScriptedFight(float deltaTime) {
    const auto& sentry = NetProgramSettings::secProps_Sentry();
    const auto& worms = NetProgramSettings::virProps_Worms();
    for (size_t i = 0; i < nodesFightStatus.size(); ++i) {
        NetNode* node = nodesFightStatus[i].item1.get();
        if (!node) continue;
        const FA side = node->fightCtrl->affiliation;
        if (side == FA::Defender) {
            nodesFightStatus[i].item3 -= deltaTime;
            if (nodesFightStatus[i].item3 > 0) continue;
            for (size_t n = 0; n < node->neighbors.size(); ++n) {
                NetNode* m = node->neighbors[n].get();
                if (m && m->nodeType() != NetNodeType::Connection && m->fightCtrl->affiliation != FA::Defender)
                    SendPacketTo(*node, *m, sentry.packetTemplate, 1, seconds(sentry.packetTravelTime_I),
                                 DamageSourceType::SimplePacket, -1);
            }
            // Reached by index and checked again, so that a list changed during the sends isn't
            // read past its end.
            if (i < nodesFightStatus.size()) nodesFightStatus[i].item3 = seconds(sentry.shotDelay_I);
        } else if (side == FA::Attacker && !(node->nodeType() == NetNodeType::Connection && actTutPhase() == 130)) {
            nodesFightStatus[i].item3 -= deltaTime;
            if (nodesFightStatus[i].item3 > 0) continue;
            NetNode* target = nullptr;
            for (auto& ref : node->neighbors) {
                NetNode* m = ref.get();
                if (!m || m->fightCtrl->affiliation == FA::Attacker) continue;
                // Picks the neighbour with the lowest buffer load, the first one among equals:
                // loads of 2, 0 and 0 choose the second. Defender hits on a neutral node raise
                // that load, so the attack goes where the defence has got least far.
                if (!target || m->fightCtrl->actSUBufferLoad < target->fightCtrl->actSUBufferLoad) target = m;
            }
            if (target)
                SendPacketTo(*node, *target, worms.packetTemplate, 1, seconds(worms.packetTravelTime_I),
                             DamageSourceType::SimplePacket, -1);
            if (i < nodesFightStatus.size()) nodesFightStatus[i].item3 = seconds(worms.shotDelay_I);
        }
    }
}

// Sends through the start node's fight controller, then routes the packet's arrival to this
// scene's own rules. The arrival function holds a Ref, so a packet that lands after the scene has
// gone does nothing here.
NetPacket* TutorialBControls::SendPacketTo(NetNode& startNN, NetNode& targetNN, const std::string& packetTemplate,
                                           float packetDamage, float packetTravelTime,
                                           DamageSourceType damageSourceType, float suBufferDamage) {
    NetPacket& packet = startNN.fightCtrl->SendPacketTo(targetNN, packetTemplate, packetDamage, packetTravelTime,
                                                        damageSourceType, suBufferDamage);
    Ref<TutorialBControls> self(this);
    packet.specialPacketArrivalFunc = [self](NetPacket& p, NetNode* target) {
        if (self) self->PacketArrivalFunc(p, target);
    };
    Ref<NetPacket> ref(&packet);
    // A packet that is already listed isn't added again; listed twice, it would be moved twice in
    // a step.
    if (std::find(activePackets.begin(), activePackets.end(), ref) == activePackets.end()) activePackets.push_back(ref);
    return &packet;
}

// Gives a pointer into the vector, or null for a node that takes no part. It holds only until the
// list is next changed, so callers look it up again instead of keeping it.
Triplet<Ref<NetNode>, int, float>* TutorialBControls::StatusOf(const NetNode* node) {
    for (auto& entry : nodesFightStatus)
        if (entry.item1.get() == node) return &entry;
    return nullptr;
}

// Called after each change of side in the fight, since that change can bring the level back.
void TutorialBControls::ShowFightLook(NetNode& node) {
    showFirewallBar(node, node.nodeType() != NetNodeType::Connection);
    // The fight's nodes carry no level: a side change would otherwise write it back.
    if (NetNodeVisualProperties* look = node.visualProp.get())
        if (LevelIndicator* level = look->levelIndicator.get()) level->Refresh(nullptr);
}

// Writes the maximum and the current value before the refresh, so that the bar is drawn from a
// matching pair.
void TutorialBControls::SetFirewall(NetNode& node, int health, int maxHealth) {
    node.fightCtrl->maxFirewall = static_cast<float>(maxHealth);
    node.fightCtrl->actFirewall = static_cast<float>(health);
    node.RefreshVisual(NetNodeVisualIndicatorType::Firewall);
}

// Applies a hit, then checks whether the fight is over. A packet that meets its own side or a node
// outside the list does no damage, but the check at the end still runs.
void TutorialBControls::PacketArrivalFunc(NetPacket& packet, NetNode* targetNode) {
    auto* entry = StatusOf(targetNode);
    if (targetNode && entry && targetNode->fightCtrl->affiliation != packet.affiliation) {
        auto& fc = *targetNode->fightCtrl;
        // Every hit takes 1, whatever damage the packet carries; the entry's health is the one
        // that counts, and the values on the node only show it.
        entry->item2 -= 1;
        const int health = entry->item2;
        // On a neutral node defender hits show as a filling buffer and attacker hits as a falling
        // firewall, yet both draw on the same health. If neutralNodesHealth were 5, a defender's
        // second hit would leave 3 and show a load of 2 out of 5.
        if (fc.affiliation == FA::Neutral && packet.affiliation == FA::Defender) {
            fc.suLoadBufferSize = static_cast<float>(neutralNodesHealth);
            fc.actSUBufferLoad = static_cast<float>(neutralNodesHealth - health);
            targetNode->RefreshVisual(NetNodeVisualIndicatorType::SUBuffer);
        } else if (fc.affiliation == FA::Neutral) {
            SetFirewall(*targetNode, health, neutralNodesHealth);
        } else {
            fc.actFirewall = static_cast<float>(health);
            targetNode->RefreshVisual(NetNodeVisualIndicatorType::Firewall);
        }
        if (health <= 0) {
            const FA newSide = packet.affiliation;
            fc.SetAffiliation(newSide);
            ShowFightLook(*targetNode);
            const auto& worms = NetProgramSettings::virProps_Worms();
            const auto& sentry = NetProgramSettings::secProps_Sentry();
            if (newSide == FA::Attacker) {
                // Looked up again, because the change of side and the visuals ran since the first
                // lookup.
                entry = StatusOf(targetNode);
                entry->item2 = attackerNodesHealth;
                // A node just taken waits for the installation and one shot delay before it fires:
                // tables starting with 20 and 15 tenths give 2 + 1.5 = 3.5 seconds.
                entry->item3 = seconds(worms.shotDelay_I) + seconds(worms.installTime_I);
                SetFirewall(*targetNode, attackerNodesHealth, attackerNodesHealth);
                NetFightControls::SpawnNodeEffect(affiliationChangedToAttacker, *targetNode);
                Audio::play(affiliationChangedSound_ToAttacker);
                // The first node lost leads to phase 130; later losses find the phase there
                // already.
                if (actTutPhase() < 130) TutorialAdvance(130);
            } else if (newSide == FA::Defender) {
                entry = StatusOf(targetNode);
                entry->item2 = defenderNodesHealth;
                entry->item3 = seconds(sentry.shotDelay_I) + seconds(sentry.installTime_I);
                SetFirewall(*targetNode, defenderNodesHealth, defenderNodesHealth);
                NetFightControls::SpawnNodeEffect(affiliationChangedToDefender, *targetNode);
                Audio::play(affiliationChangedSound_ToDefender);
            }
        }
    }
    // In phase 120 the attacker holds nothing but connections, so the search below would find no
    // taken node and end the fight before it had begun. From 140 on it is over already.
    if (actTutPhase() == 120 || actTutPhase() >= 140) return;
    // Connections are left out, as they stand on the attacker's side from the set-up. The fight
    // ends once no other node is the attacker's.
    for (auto& ref : NetNodeManager::allNodes) {
        NetNode* nn = ref.get();
        if (nn && nn->nodeType() != NetNodeType::Connection && nn->fightCtrl->affiliation == FA::Attacker) return;
    }
    TutorialAdvance(140);
}

void TutorialBControls::NetworkNodesStateChangedImpl() {
    NetAdministrationControls::NetworkNodesStateChangedImpl();
    // A node that joins before the fight (the bought one) has no bar either.
    if (actTutPhase() < 110)
        for (auto& ref : NetNodeManager::allNodes)
            if (NetNode* nn = ref.get()) showFirewallBar(*nn, false);
    // Leaves phase 100 when the building is finished during it; a node finished earlier is caught
    // by the phase's own case in `TutorialAction`.
    if (started() && actTutPhase() == 100 && NodeIsFinishedBuilding(NetNodeType::SecurityUnit1)) {
        NguiWindowManager::HideWindow();
        TutorialAdvance();
    }
}

void TutorialBControls::SelectNodeImpl(NetNode* node, bool playSelectSound) {
    // While a node is being built, any selection goes to that node. It is selected anew only if it
    // isn't selected yet, and without the sound, since the player chose something else.
    if (NetNode* building = Shop::FirstNodeUnderConstruction()) {
        if (selectedNode.get() != building) NetAdministrationControls::SelectNodeImpl(building, false);
        return;
    }
    NetAdministrationControls::SelectNodeImpl(node, playSelectSound);
}

void TutorialBControls::DeselectAllNetNodesImpl() {
    // Deselecting is turned into selecting the node under construction, so that its progress stays
    // in view.
    if (NetNode* building = Shop::FirstNodeUnderConstruction()) {
        if (selectedNode.get() != building) NetAdministrationControls::SelectNodeImpl(building, false);
        return;
    }
    NetAdministrationControls::DeselectAllNetNodesImpl();
}

void TutorialBControls::BuyAndBuildNewNodeImpl(NetNodeType nodeType, NodeConstructionBlocker constructionBlocker, int) {
    // The base call returns nothing to tell success by, so the number of nodes before and after it
    // shows whether the purchase happened.
    const int before = NetNodeManager::GetNodeTypeCount(nodeType);
    // The caller's last argument is dropped: the progress of phase 100 goes along with the
    // purchase in its place.
    NetAdministrationControls::BuyAndBuildNewNodeImpl(
        nodeType, constructionBlocker, TutorialManager::GetGlobalTutorialPhaseIdentifier(100, SceneType::Unknown));
    // Only a purchase that happened leads on: after a refusal (its toast says why) the shop stays open for
    // another try.
    if (NetNodeManager::GetNodeTypeCount(nodeType) > before) TutorialAdvance(90);
}

NetNode* TutorialBControls::FindNodeToConnectNewNodeTo(NetNodeType) {
    // A full node would take no edge and leave the bought node apart; with neither free, the base frees an edge.
    const auto free = [](NetNode* n) { return n && n->NeighborCount() < n->maxNeighbors() ? n : nullptr; };
    if (NetNode* library = free(NetNodeManager::GetFirstNodeOfType(NetNodeType::Library))) return library;
    return free(NetNodeManager::coreNode());
}

// Stages the fight in two passes. The first fills the firewall bars by the sides the nodes have
// now; the second, after the alarm and the sounds, gives out the fight's sides and fills
// `nodesFightStatus`.
Routine TutorialBControls::FightSetUp() {
    co_await TutorialWaitForSeconds(2);
    for (auto& ref : NetNodeManager::allNodes) {
        NetNode* nn = ref.get();
        if (!nn || nn->nodeType() == NetNodeType::Connection) continue;
        const FA side = nn->fightCtrl->affiliation;
        const int health = side == FA::Defender   ? defenderNodesHealth
                           : side == FA::Attacker ? attackerNodesHealth
                                                  : neutralNodesHealth;
        SetFirewall(*nn, health, health);
        ShowFightLook(*nn);
    }
    if (SceneObject* alarm = brutePhaseBeginAlarm.get()) alarm->setActive(true);
    DeselectAllNetNodes();
    co_await TutorialWaitForSeconds(0.35f);
    Audio::play(bruteForceStartSound);
    SwitchPlaylist(playlistControllerName, duringFightPlaylistName, duringFightClipName);
    FadeOutOverlayMusicAfterStart::OverlayFadeOut();
    ReplayRecorder::PrepareForNewRecording("");
    // Starts from an empty list, so that no node has two entries; `StatusOf` would find the first
    // one only.
    nodesFightStatus.clear();
    const auto& worms = NetProgramSettings::virProps_Worms();
    const auto& sentry = NetProgramSettings::secProps_Sentry();
    for (auto& ref : NetNodeManager::allNodes) {
        NetNode* nn = ref.get();
        if (!nn) continue;
        auto& fc = *nn->fightCtrl;
        // The type alone decides the side: connections attack, the security unit defends and the
        // rest is neutral. Attackers and defenders first fire after their installation time; a
        // neutral node's 0 isn't counted down.
        if (nn->nodeType() == NetNodeType::Connection) {
            fc.SetAffiliation(FA::Attacker);
            nodesFightStatus.push_back({Ref<NetNode>(nn), attackerNodesHealth, seconds(worms.installTime_I)});
        } else if (nn->nodeType() == NetNodeType::SecurityUnit1) {
            fc.SetAffiliation(FA::Defender);
            nodesFightStatus.push_back({Ref<NetNode>(nn), defenderNodesHealth, seconds(sentry.installTime_I)});
        } else {
            fc.SetAffiliation(FA::Neutral);
            nodesFightStatus.push_back({Ref<NetNode>(nn), neutralNodesHealth, 0.0f});
        }
        // Uses the health just listed, so that the bar and the list start out equal. Firewall and
        // look follow the change of side, which may touch both.
        SetFirewall(*nn, nodesFightStatus.back().item2, nodesFightStatus.back().item2);
        ShowFightLook(*nn);
    }
    Audio::play(worms.runningSound);
    // Comes last, because the fight's phases rely on a filled list and on sides that are set.
    TutorialAdvance(120);
}

Routine TutorialBControls::FadeOutWorms() {
    // A copy that lives in the coroutine, as the name is needed again after the wait.
    const std::string sound = NetProgramSettings::virProps_Worms().runningSound;
    if (SoundGroup* group = Audio::group(sound))
        for (Voice& v : group->voices())
            if (v.playing()) v.fadeTo(0, wormsFadeSeconds);
    // As long as the fade, so that the sound is stopped once it has gone quiet.
    co_await TutorialWaitForSeconds(1);
    Audio::stopSound(sound);
}

Routine TutorialBControls::TutorialAction(int phase) {
    // Read before the first wait, so that the answer belongs to this phase and not to one entered
    // meanwhile.
    const bool skipping = CurrentPhaseSkipped();
    HideAllTutIndicators();
    Ref<TutorialBControls> self(this);
    // Handed to the shop steps, which may call it later; the Ref makes such a call do nothing once
    // the scene has gone.
    const Shop::Advance advance = [self](int to) {
        if (self) self->TutorialAdvance(to);
    };
    switch (phase) {
    case 0:
        for (auto& ref : NetNodeManager::allNodes)
            if (NetNode* nn = ref.get()) {
                // Before the fight the nodes show neither firewall nor bar; `FightSetUp` fills
                // both.
                nn->fightCtrl->actFirewall = 0;
                nn->RefreshVisual(NetNodeVisualIndicatorType::Firewall);
                showFirewallBar(*nn, false);
            }
        TutorialAdvance();
        break;
    case 15:
        if (!skipping) co_await TutorialWaitForSeconds(2);
        Message("TutB_K15");
        TutorialAdvance();
        break;
    case 20:
        TutorialAdvance();
        break;
    case 30:
        if (!skipping) co_await TutorialWaitForSeconds(3);
        Message("TutB_K2");
        TutorialAdvance();
        break;
    case 50:
        if (!skipping) co_await TutorialWaitForSeconds(1.25f);
        Shop::ShopButtonPhase(nodesShopButton.get(), ShopTab::SecurityNodes, skipping, advance);
        // A resumed visit passes this phase with the shop on its security tab all the same.
        if (skipping)
            if (auto* shop = nodesShopWindow()) shop->ShowTab(ShopTab::SecurityNodes);
        ShowTutIndicator();
        break;
    case 60:
    case 70:
        if (skipping) break;
        // Phase 60 offers the node and 70 points at its buy button. Neither goes on to 90 from
        // here: a purchase that succeeded does that in `BuyAndBuildNewNodeImpl`.
        if (phase == 60)
            Shop::OfferPhase(NetNodeType::SecurityUnit1, 60, 70, advance, TutIndicatorOf(60));
        else
            Shop::PointAtBuyButton(NetNodeType::SecurityUnit1, TutIndicatorOf(70));
        ShowTutIndicator();
        break;
    case 90:
        if (auto* b = nodesShopButton.get()) b->object().setActive(false);
        if (!skipping) co_await TutorialWaitForSeconds(0.25f);
        Message("TutB_K4");
        TutorialAdvance();
        break;
    case 100:
        // A node that is finished by now may bring no further state change, so the phase checks on
        // entry too. Otherwise it waits for `NetworkNodesStateChangedImpl`.
        if (NodeIsFinishedBuilding(NetNodeType::SecurityUnit1)) {
            NguiWindowManager::HideWindow();
            TutorialAdvance();
        }
        break;
    case 110:
        // A resume at a later phase passes by without staging the fight.
        if (!skipping) startRoutine(FightSetUp());
        break;
    case 120:
        Message("TutB_K5");
        break;
    case 130:
        if (!skipping) co_await TutorialWaitForSeconds(0.5f);
        Message("TutB_K55");
        if (!skipping) co_await TutorialWaitForSeconds(5);
        Message("TutB_K6");
        break;
    case 140:
        // Skipped along with the fight, so there is no music to change and no sound of worms to
        // fade.
        if (skipping) {
            TutorialAdvance();
            break;
        }
        SwitchPlaylist(playlistControllerName, afterFightPlaylistName, "");
        co_await TutorialWaitForSeconds(0.3f);
        Audio::play(fightWonSound);
        // Advances before the fade starts, so that the pause of the next phase runs beside it.
        TutorialAdvance();
        startRoutine(FadeOutWorms());
        break;
    case 145:
        if (!skipping) co_await TutorialWaitForSeconds(1.5f);
        Message("TutB_K65");
        TutorialAdvance();
        break;
    case 150:
        // Progress is reported when the phase is really played; on a resume past it the report
        // would only repeat what was reached before.
        if (!skipping) {
            co_await TutorialWaitForSeconds(3.5f);
            report(TutorialManager::GetGlobalTutorialPhaseIdentifier(150, SceneType::Unknown));
        }
        Message("TutB_K7");
        TutorialAdvance();
        break;
    case 170:
        if (!skipping) co_await TutorialWaitForSeconds(2);
        if (SceneObject* end = ShowTutIndicator())
            if (!skipping)
                if (auto* b = end->getComponentInChildren<Ngui_Universal_DelegateButton>(true))
                    b->SetOnClickDelegate(nullptr);
        // The next tutorial's start is reported as soon as the end is shown, without waiting for
        // the button.
        if (!skipping) report(TutorialManager::GetGlobalTutorialPhaseIdentifier(0, SceneType::Tutorial_C));
        break;
    default:
        break;
    }
}

} // namespace zq
