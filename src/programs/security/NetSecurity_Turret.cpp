/*
 * Holds a continuous beam on one attacker node until that node is lost. InstallationFinished
 * spawns the indicator once, picks the target through FindTargetNode and starts running; FUpdate
 * then deals damage by elapsed time. When the target falls to the defender,
 * NeighborsAffiliationChanged drops it and starts a short installation, whose end leads back to
 * InstallationFinished. The indicator places the beam each frame and, as it is switched on and
 * off, drives the node model's attack animation.
 */
#include "programs/security/NetSecurity_Turret.h"

#include <any>

#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgramSettings.h"
#include "programs/viruses/ProgramVisuals.h"

namespace zq {

namespace {
constexpr int kAttacker = static_cast<int>(FightAffiliation::Attacker);
}

// Runs on first use, so the scale fields must be set before then; later changes to them have no
// effect on sc.
void NetSecurityIndicator_Turret::Init() {
    sc = {scaleX, scaleYMultiplier, scaleZ};
    inited = true;
}

void NetSecurityIndicator_Turret::AimNodeModel() {
    if (NetNode* node = associatedNode_.get()) {
        node->PlayAnim(NetNodeAnimGroup::attack);
        // The any holds a plain NetNode pointer, here and in SetNodes, so the receiver must ask
        // for exactly that type.
        node->SendAnimInfo(std::any(endNode.get()));
    }
}

void NetSecurityIndicator_Turret::setAssociatedNode(NetNode* node) {
    associatedNode_ = node;
    // An inactive beam is left to onEnable, which aims the model once it is switched on.
    if (object().activeInHierarchy()) AimNodeModel();
}

void NetSecurityIndicator_Turret::Show() {
    if (!inited) Init();
    object().setActive(true);
}

void NetSecurityIndicator_Turret::Hide() {
    if (!inited) Init();
    object().setActive(false);
}

void NetSecurityIndicator_Turret::SetNodes(NetNode* start, NetNode* end) {
    if (!inited) Init();
    startNode = start;
    endNode = end;
    if (!start || !end) {
        object().setActive(false);
        return;
    }
    // The nodes are stored before this call because activation can run onEnable, which sends
    // endNode to the model. A beam that was already active gets no onEnable, hence the separate
    // message below.
    object().setActive(true);
    if (NetNode* node = associatedNode_.get()) node->SendAnimInfo(std::any(end));
}

void NetSecurityIndicator_Turret::UpdatePlacement() {
    if (!inited) Init();
    if (!startNode || !endNode) {
        object().setActive(false);
        return;
    }
    ProgramVisuals::PlaceBeam(object(), ProgramVisuals::NodePosition(*startNode),
                              ProgramVisuals::NodePosition(*endNode), sc);
}

void NetSecurityIndicator_Turret::onEnable() {
    if (associatedNode_) AimNodeModel();
}

void NetSecurityIndicator_Turret::onDisable() {
    if (NetNode* node = associatedNode_.get()) node->PlayAnim(NetNodeAnimGroup::attackEnd);
}

NetSecurity_Turret::~NetSecurity_Turret() = default;

// One object shared by all Turrets, so their burning steps add up in a single counter.
RunningSoundStep& NetSecurity_Turret::runningSound() {
    static RunningSoundStep step;
    return step;
}

void NetSecurity_Turret::StaticInit() {
    runningSound().StaticInit(NetProgramSettings::secProps_Turret().runningSound);
}

void NetSecurity_Turret::StaticUpdate() {
    runningSound().StaticUpdate(NetProgramSettings::secProps_Turret().runningSound);
}

float NetSecurity_Turret::damagePerSecond() const {
    return static_cast<float>(ProgramLevels::Entry(NetProgramSettings::secProps_Turret().strength, level));
}

float NetSecurity_Turret::shotDelay() const {
    return ProgramLevels::Seconds(NetProgramSettings::secProps_Turret().shotDelay_I, level);
}

void NetSecurity_Turret::HideIndicator() {
    if (SceneObject* go = indicatorGO.get()) go->setActive(false);
}

// Called only when an installation finishes: a neighbour that becomes weaker later does not draw
// the beam away from its target.
void NetSecurity_Turret::FindTargetNode() {
    targetNode = SecurityRules::WeakestAttackerNeighbor(*associatedNode);
    if (NetSecurityIndicator_Turret* beam = indicator.get()) {
        beam->SetNodes(associatedNode.get(), targetNode);
        beam->UpdatePlacement();
    }
}

void NetSecurity_Turret::InstallationFinished() {
    NetProgram::InstallationFinished();
    // Each re-aiming passes through here again and reuses the beam already spawned.
    if (!indicatorGO) {
        if (SceneObject* go = ProgramVisuals::Spawn(NetProgramSettings::secProps_Turret().indicatorTemplate,
                                                    ProgramVisuals::NodePosition(*associatedNode),
                                                    ProgramVisuals::NodeRotation(*associatedNode))) {
            indicatorGO = go;
            indicator = go->getComponent<NetSecurityIndicator_Turret>();
        }
    }
    if (NetSecurityIndicator_Turret* beam = indicator.get()) {
        beam->setAssociatedNode(associatedNode.get());
        if (fc->defenderDisabled()) beam->Hide();
    }
    if (!fc->NodeOfAffiliationNearby(kAttacker)) {
        SuspendOrDuplicate();
        return;
    }
    StartRunning();
    FindTargetNode();
}

void NetSecurity_Turret::FUpdate(float deltaTime) {
    if (!SecurityRules::InBrute()) return;
    NetProgram::FUpdate(deltaTime);
    if (state() != NetProgramState::Running) return;
    // The target can be null even with an attacker nearby, because WeakestAttackerNeighbor passes
    // over Connection nodes.
    if (targetNode && targetNode->fightCtrl->affiliation != fc->affiliation) {
        // Scaled by the step: 40 per second over 0.05 seconds deals 2. The hit may change the
        // target's owner and so clear targetNode, which is why it is not used after this call.
        targetNode->fightCtrl->ApplyDamage(damagePerSecond() * deltaTime, fc->affiliation,
                                           DamageSourceType::DirectDamage);
        ++runningSound().counter;
    } else {
        SuspendOrDuplicate();
    }
}

void NetSecurity_Turret::NeighborsAffiliationChanged(NetNode&, FightAffiliation) {
    if (!installed) return;
    if (!fc->NodeOfAffiliationNearby(kAttacker)) {
        HideIndicator();
        targetNode = nullptr;
        // The current target is kept unless it now belongs to the defender; changes at other
        // neighbours do not interrupt the beam.
        SuspendOrDuplicate();
    } else if (!targetNode || targetNode->fightCtrl->affiliation == FightAffiliation::Defender) {
        HideIndicator();
        targetNode = nullptr;
        StartInstallation(shotDelay());
    }
}

void NetSecurity_Turret::NodeGotStunned() {
    if (NetSecurityIndicator_Turret* beam = indicator.get()) beam->Hide();
}

void NetSecurity_Turret::NodeGotUnstunned() {
    // A Turret that is suspended or re-aiming has no beam to bring back, so only a running one
    // shows it.
    if (NetSecurityIndicator_Turret* beam = indicator.get(); beam && state() == NetProgramState::Running) beam->Show();
}

void NetSecurity_Turret::Uninstall() {
    NetProgram::Uninstall();
    ProgramVisuals::Destroy(indicatorGO);
    indicator = nullptr;
    // Comes after the beam's destruction, as switching the beam off can play attackEnd on the same
    // node.
    if (associatedNode) associatedNode->PlayAnim(NetNodeAnimGroup::idle);
}

} // namespace zq
