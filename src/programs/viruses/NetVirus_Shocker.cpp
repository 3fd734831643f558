/*
 * Both viruses wait for an uncaptured neighbour, fire once and uninstall themselves. The check is
 * made when installation finishes and again whenever a neighbour changes sides; until it succeeds
 * they go through SuspendOrDuplicate. Fire does the sending and the removal together, so nothing
 * may rely on the program staying installed after it.
 */
#include "programs/viruses/NetVirus_Shocker.h"

#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "programs/NetPacket.h"
#include "programs/NetProgramSettings.h"
#include "programs/viruses/ProgramVisuals.h"

namespace zq {

float NetVirus_Shocker::disableDuration() const {
    return ProgramLevels::Seconds(NetProgramSettings::virProps_Shock().stunDuration_I, level);
}

float NetVirus_Shocker::packetTravelTime() const {
    return ProgramLevels::Seconds(NetProgramSettings::virProps_Shock().packetTravelTime_I, level);
}

void NetVirus_Shocker::Fire() {
    // Walks by index and reads the size each time, so no iterator is held across SendPacketTo.
    for (size_t i = 0; i < associatedNode->neighbors.size(); ++i) {
        NetNode* neighbor = associatedNode->neighbors[i].get();
        if (!neighbor || neighbor->fightCtrl->affiliation == FightAffiliation::Attacker) continue;
        // The stun duration travels in the argument where the Maniac passes its damage; the
        // CodeGateCracker type sets this packet apart.
        fc->SendPacketTo(*neighbor,
                         ProgramVisuals::PacketPool<NetPacket_Shocker>(
                             NetProgramSettings::virProps_Shock().packetTemplate, "ShockerPacket"),
                         disableDuration(), packetTravelTime(), DamageSourceType::CodeGateCracker, -1);
    }
    Uninstall();
}

void NetVirus_Shocker::InstallationFinished() {
    NetProgram::InstallationFinished();
    if (fc->UncapturedNodesNearby()) {
        Fire();
    } else {
        SuspendOrDuplicate();
    }
}

void NetVirus_Shocker::NeighborsAffiliationChanged(NetNode&, FightAffiliation) {
    // A change during installation is ignored, as InstallationFinished looks at the neighbours
    // itself.
    if (!installed) return;
    if (fc->UncapturedNodesNearby()) {
        Fire();
    } else {
        SuspendOrDuplicate();
    }
}

// The entry is the damage of the whole packet, not a rate multiplied by a delay.
float NetVirus_Maniac::packetDamage() const {
    return static_cast<float>(ProgramLevels::Entry(NetProgramSettings::virProps_Maniac().strength, level));
}

float NetVirus_Maniac::packetTravelTime() const {
    return ProgramLevels::Seconds(NetProgramSettings::virProps_Maniac().packetTravelTime_I, level);
}

NetNode* NetVirus_Maniac::FindTargetToFireAt() const {
    return AttackTargetScore::FindTarget(*associatedNode);
}

void NetVirus_Maniac::Fire() {
    // Without a target no packet is sent, but the program is still used up.
    if (NetNode* target = FindTargetToFireAt()) {
        fc->SendPacketTo(*target, NetProgramSettings::virProps_Maniac().packetTemplate, packetDamage(),
                         packetTravelTime(), DamageSourceType::SimplePacket, -1);
    }
    Uninstall();
}

void NetVirus_Maniac::InstallationFinished() {
    NetProgram::InstallationFinished();
    if (fc->UncapturedNodesNearby()) {
        Fire();
    } else {
        SuspendOrDuplicate();
    }
}

void NetVirus_Maniac::NeighborsAffiliationChanged(NetNode&, FightAffiliation) {
    if (!installed) return;
    if (fc->UncapturedNodesNearby()) {
        Fire();
    } else {
        SuspendOrDuplicate();
    }
}

} // namespace zq
