/*
 * Runs the Worms' two modes, shooting while in the running state and looking for a place to copy
 * to otherwise. InstallationFinished sets the shot timer and lets RunningRule choose the mode;
 * FUpdate then counts the timer down and fires. Changes in the installed programs, here or next
 * door, make a waiting Worms check again for a copy target. All Worms share one running sound, fed
 * by a counter.
 */
#include "programs/viruses/NetVirus_Worms.h"

#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "programs/NetProgramSettings.h"

namespace zq {

// The function-local static is built on first use and shared by all Worms, so there is one sound
// step, not one per program.
RunningSoundStep& NetVirus_Worms::runningSound() {
    static RunningSoundStep step;
    return step;
}

void NetVirus_Worms::StaticInit() {
    runningSound().StaticInit(NetProgramSettings::virProps_Worms().runningSound);
}

void NetVirus_Worms::StaticUpdate() {
    runningSound().StaticUpdate(NetProgramSettings::virProps_Worms().runningSound);
}

float NetVirus_Worms::shotDelay() const {
    return ProgramLevels::Seconds(NetProgramSettings::virProps_Worms().shotDelay_I, level);
}

// The table holds damage per second, so a packet carries one delay's worth: 10 per second at a
// delay of 0.5 s gives packets of 5.
float NetVirus_Worms::packetDamage() const {
    return shotDelay() * static_cast<float>(ProgramLevels::Entry(NetProgramSettings::virProps_Worms().strength, level));
}

float NetVirus_Worms::packetTravelTime() const {
    return ProgramLevels::Seconds(NetProgramSettings::virProps_Worms().packetTravelTime_I, level);
}

float NetVirus_Worms::duplicationTime() const {
    return ProgramLevels::Seconds(NetProgramSettings::virProps_Worms().duplicationTime_I, level);
}

float NetVirus_Worms::moveTime() const {
    return ProgramLevels::Seconds(NetProgramSettings::virProps_Worms().moveTime_I, level);
}

std::string NetVirus_Worms::GetMoveRepresentationTemplate() const {
    return NetProgramSettings::virProps_Worms().movingRepresentationTemplate;
}

NetNode* NetVirus_Worms::FindTargetToFireAt() const {
    return AttackTargetScore::FindTarget(*associatedNode);
}

void NetVirus_Worms::InstallationFinished() {
    NetProgram::InstallationFinished();
    // The first shot comes after a full delay, not at once.
    timeToNextShot = shotDelay();
    RunningRule::Apply(*this);
}

void NetVirus_Worms::FUpdate(float deltaTime) {
    NetProgram::FUpdate(deltaTime);
    if (state() != NetProgramState::Running) return;
    const float delay = shotDelay();
    timeToNextShot -= deltaTime;
    // A long step fires every shot it covers. With 0.1 s left, a delay of 0.5 s and a step of 1.2
    // s, the timer goes from -1.1 to 0.4 in three shots.
    while (timeToNextShot <= 0) {
        timeToNextShot += delay;
        // The target is chosen anew for each shot; if there is none, the shot is skipped but its
        // delay still passes.
        if (NetNode* target = FindTargetToFireAt()) {
            fc->SendPacketTo(*target, NetProgramSettings::virProps_Worms().packetTemplate, packetDamage(),
                             packetTravelTime(), DamageSourceType::SimplePacket, -1);
        }
        // A table without a positive delay would never leave this loop: one shot a step then.
        if (delay <= 0) break;
    }
    // Reached only by Worms in the running state, so suspended ones don't add to the shared count.
    ++runningSound().counter;
}

void NetVirus_Worms::InstalledProgramsUpdated() {
    // A slot may have opened or closed, which changes the answer of FindCopyTarget; a running
    // Worms has no use for it.
    if (state() == NetProgramState::Suspended || state() == NetProgramState::Duplicating) SuspendOrDuplicate();
}

void NetVirus_Worms::NeighborsInstalledProgramsUpdated(NetNode&) {
    if (state() == NetProgramState::Suspended || state() == NetProgramState::Duplicating) SuspendOrDuplicate();
}

NetNode* NetVirus_Worms::FindCopyTarget() const {
    if (static_cast<int>(fc->installedPrograms.size()) < fc->numberOfSlots) return associatedNode.get();
    NetNode* best = nullptr;
    int bestFree = 0;
    for (const Ref<NetNode>& ref : associatedNode->neighbors) {
        NetNode* neighbor = ref.get();
        if (!neighbor) continue;
        const NetNodeFightController& nfc = *neighbor->fightCtrl;
        if (nfc.affiliation != FightAffiliation::Attacker) continue;
        const int freeSlots = nfc.numberOfSlots - static_cast<int>(nfc.installedPrograms.size());
        if (freeSlots < 1) continue;
        // More free slots win, and a tie goes to the higher maxFirewall: 2 free beats 1, whatever
        // the firewalls. If both are equal, the earlier neighbour stays.
        if (!best || freeSlots > bestFree ||
            (freeSlots == bestFree && nfc.maxFirewall > best->fightCtrl->maxFirewall)) {
            best = neighbor;
            bestFree = freeSlots;
        }
    }
    return best;
}

} // namespace zq
