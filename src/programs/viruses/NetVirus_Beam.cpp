/*
 * Burns one neighbour at a time. A finished installation spawns the beam picture, starts running
 * and picks a target; each running step then damages that target. When the target falls while
 * others still stand, the program starts another installation lasting one shot delay, which ends
 * in the same place and aims again. With no uncaptured neighbour left it suspends or duplicates
 * instead.
 */
#include "programs/viruses/NetVirus_Beam.h"

#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgramSettings.h"
#include "programs/viruses/NetVirusIndicator_Beam.h"
#include "programs/viruses/ProgramVisuals.h"

namespace zq {

NetVirus_Beam::~NetVirus_Beam() = default;

// One object serves all Beam viruses: each of them raises its counter in a step in which it burns
// a target.
RunningSoundStep& NetVirus_Beam::runningSound() {
    static RunningSoundStep step;
    return step;
}

void NetVirus_Beam::StaticInit() {
    runningSound().StaticInit(NetProgramSettings::virProps_IonCannon().runningSound);
}

void NetVirus_Beam::StaticUpdate() {
    runningSound().StaticUpdate(NetProgramSettings::virProps_IonCannon().runningSound);
}

float NetVirus_Beam::damagePerSecond() const {
    return static_cast<float>(ProgramLevels::Entry(NetProgramSettings::virProps_IonCannon().strength, level));
}

float NetVirus_Beam::shotDelay() const {
    return ProgramLevels::Seconds(NetProgramSettings::virProps_IonCannon().shotDelay_I, level);
}

NetNode* NetVirus_Beam::FindTargetToFireAt() const {
    return AttackTargetScore::FindTarget(*associatedNode);
}

void NetVirus_Beam::FindTargetNode() {
    targetNode = FindTargetToFireAt();
    if (NetVirusIndicator_Beam* beam = indicator.get()) {
        // The picture gets the same nodes as the attack and is placed at once, without waiting for
        // its next frame.
        beam->SetNodes(associatedNode.get(), targetNode);
        beam->UpdatePlacement();
    }
}

void NetVirus_Beam::HideIndicator() {
    if (SceneObject* go = indicatorGO.get()) go->setActive(false);
}

void NetVirus_Beam::InstallationFinished() {
    NetProgram::InstallationFinished();
    // Re-aiming also ends here, so the picture of the previous round has to go before a new one is
    // spawned.
    ProgramVisuals::Destroy(indicatorGO);
    indicator = nullptr;
    if (SceneObject* go = ProgramVisuals::Spawn(NetProgramSettings::virProps_IonCannon().indicatorTemplate,
                                                ProgramVisuals::NodePosition(*associatedNode),
                                                ProgramVisuals::NodeRotation(*associatedNode))) {
        indicatorGO = go;
        indicator = go->getComponent<NetVirusIndicator_Beam>();
    }
    if (!fc->UncapturedNodesNearby()) {
        SuspendOrDuplicate();
        return;
    }
    StartRunning();
    FindTargetNode();
}

void NetVirus_Beam::FUpdate(float deltaTime) {
    NetProgram::FUpdate(deltaTime);
    if (state() != NetProgramState::Running) return;
    // The side is checked again at each step, because the target may have changed hands since it
    // was picked.
    if (targetNode && targetNode->fightCtrl->affiliation != fc->affiliation) {
        targetNode->fightCtrl->ApplyDamage(damagePerSecond() * deltaTime, fc->affiliation,
                                           DamageSourceType::DirectDamage);
        ++runningSound().counter;
    } else {
        SuspendOrDuplicate();
    }
}

void NetVirus_Beam::NeighborsAffiliationChanged(NetNode&, FightAffiliation) {
    // Nothing to do before the installation is finished, since InstallationFinished looks at the
    // neighbours itself.
    if (!installed) return;
    if (!fc->UncapturedNodesNearby()) {
        HideIndicator();
        targetNode = nullptr;
        SuspendOrDuplicate();
    } else if (!targetNode || targetNode->fightCtrl->affiliation == FightAffiliation::Attacker) {
        // Reached only with no target or a captured one, so a target still standing is kept even
        // if another neighbour now scores higher.
        HideIndicator();
        targetNode = nullptr;
        StartInstallation(shotDelay());
    }
}

void NetVirus_Beam::Uninstall() {
    NetProgram::Uninstall();
    ProgramVisuals::Destroy(indicatorGO);
    indicator = nullptr;
}

} // namespace zq
