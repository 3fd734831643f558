/*
 * Fires packets at neighbouring attacker nodes, using the installation itself as the charging
 * time. When a charge ends, InstallationFinished calls UpdateRunningStatus, which fires if an
 * attacker is near, and Fire starts the next charge. With no attacker nearby the cycle stops in
 * SuspendOrDuplicate.
 */
#include "programs/security/NetSecurity_BlackIce.h"

#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "platform/audio/Audio.h"
#include "programs/NetPacket.h"
#include "programs/NetProgramSettings.h"

namespace zq {

namespace {
constexpr int kAttacker = static_cast<int>(FightAffiliation::Attacker);
}

float NetSecurity_BlackIce::shotDelay() const {
    return ProgramLevels::Seconds(NetProgramSettings::secProps_BlackIce().shotDelay_I, level);
}

// One packet carries the damage of its whole charge: a delay of 2 at a strength of 15 gives 30.
float NetSecurity_BlackIce::packetDamage() const {
    return shotDelay() *
           static_cast<float>(ProgramLevels::Entry(NetProgramSettings::secProps_BlackIce().strength, level));
}

float NetSecurity_BlackIce::packetTravelTime() const {
    return ProgramLevels::Seconds(NetProgramSettings::secProps_BlackIce().packetTravelTime_I, level);
}

void NetSecurity_BlackIce::UpdateRunningStatus() {
    if (!fc->NodeOfAffiliationNearby(kAttacker)) {
        SuspendOrDuplicate();
        return;
    }
    if (state() == NetProgramState::Running) {
        Fire();
        return;
    }
    // A charge already under way keeps the flag, so its sound is not played twice.
    if (state() != NetProgramState::Installing) chargingSoundAlreadyPlayed = false;
    StartInstallation(shotDelay());
}

void NetSecurity_BlackIce::InstallationFinished() {
    NetProgram::InstallationFinished();
    UpdateRunningStatus();
}

void NetSecurity_BlackIce::Fire() {
    chargingSoundAlreadyPlayed = false;
    const NetPacket* last = lastSentPacket.get();
    // Only a packet still on its way counts, since one that has landed is already reflected in the
    // firewall.
    const NetNode* lastTarget = last && last->stillTravelling() ? last->endNode() : nullptr;
    // True when that packet alone will use up the firewall, as 40 damage does against 30. The loop
    // can then pass to a later attacker neighbour instead of spending another packet there.
    const bool doomed = lastTarget && lastTarget->fightCtrl->actFirewall <= last->damage;
    NetNode* target = nullptr;
    for (const Ref<NetNode>& ref : associatedNode->neighbors) {
        NetNode* neighbor = ref.get();
        if (!neighbor || neighbor->nodeType() == NetNodeType::Connection ||
            neighbor->fightCtrl->affiliation != FightAffiliation::Attacker)
            continue;
        // This order-dependent test is kept as it is: replays depend on it.
        if (!target || neighbor->fightCtrl->actFirewall < target->fightCtrl->actFirewall ||
            (doomed && target == lastTarget))
            target = neighbor;
    }
    if (target) {
        lastSentPacket = &fc->SendPacketTo(*target, NetProgramSettings::secProps_BlackIce().packetTemplate,
                                           packetDamage(), packetTravelTime(), DamageSourceType::SimplePacket, -1);
    }
    // Starts even when no target was found; UpdateRunningStatus looks for attackers again at the
    // end of the charge.
    StartInstallation(shotDelay());
}

void NetSecurity_BlackIce::FUpdate(float deltaTime) {
    if (!SecurityRules::InBrute()) return;
    NetProgram::FUpdate(deltaTime);
    const auto& props = NetProgramSettings::secProps_BlackIce();
    // With a charge of 3 seconds and an offset of 1, the sound is due once more than 2 seconds
    // have passed.
    if (state() == NetProgramState::Installing && !chargingSoundAlreadyPlayed &&
        props.chargingSoundOffset > totalInstallTime - actInstallTime) {
        // Set even when no attacker is near, so an attacker arriving later in this charge does not
        // set off a late sound.
        chargingSoundAlreadyPlayed = true;
        if (fc->NodeOfAffiliationNearby(kAttacker)) Audio::play(props.chargingSound);
    }
}

// The attack animation covers the charge, and leaving the installing state for any other returns
// the node to idle.
void NetSecurity_BlackIce::StateChanged(NetProgramState prevState, NetProgramState actState) {
    if (!associatedNode) return;
    if (actState == NetProgramState::Installing) {
        associatedNode->PlayAnim(NetNodeAnimGroup::attack);
    } else if (prevState == NetProgramState::Installing) {
        associatedNode->PlayAnim(NetNodeAnimGroup::idle);
    }
}

} // namespace zq
