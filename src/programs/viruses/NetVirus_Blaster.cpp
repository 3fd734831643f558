/*
 * Fires single packets from two kinds of virus, with the installation timer as the pause between
 * shots. A finished installation calls UpdateRunningStatus, which suspends without a target, fires
 * when the state is Running, and otherwise starts the timer; Fire restarts the timer after the
 * shot. News from the neighbours enters at the same method. The Blaster takes its target from the
 * shared scoring, while the Cracker scores the neighbours itself.
 */
#include "programs/viruses/NetVirus_Blaster.h"

#include <climits>

#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "programs/NetPacket.h"
#include "programs/NetProgramSettings.h"
#include "programs/viruses/ProgramVisuals.h"

namespace zq {

namespace {
// With equal node terms a Code Gate (32) beats Guardian Ice (16), and a wraithed gate starts at 32
// - 65536 = -65504, behind both.
constexpr int kCodeGateBase = 32;
constexpr int kGuardianIceBase = 16;
constexpr int kWraithPenalty = -65536;
} // namespace

float NetVirus_Blaster::shotDelay() const {
    return ProgramLevels::Seconds(NetProgramSettings::virProps_Blaster().shotDelay_I, level);
}

// The strength entry counts per second, so a packet carries the damage of a whole delay: strength
// 10 with a delay of 1.5 seconds gives 15.
float NetVirus_Blaster::packetDamage() const {
    return shotDelay() *
           static_cast<float>(ProgramLevels::Entry(NetProgramSettings::virProps_Blaster().strength, level));
}

float NetVirus_Blaster::packetTravelTime() const {
    return ProgramLevels::Seconds(NetProgramSettings::virProps_Blaster().packetTravelTime_I, level);
}

float NetVirus_Blaster::disableDuration() const {
    return ProgramLevels::Seconds(NetProgramSettings::virProps_Blaster().stunDuration_I, level);
}

NetNode* NetVirus_Blaster::FindTargetToFireAt() const {
    return AttackTargetScore::FindTarget(*associatedNode);
}

void NetVirus_Blaster::InstallationFinished() {
    NetProgram::InstallationFinished();
    UpdateRunningStatus();
}

void NetVirus_Blaster::UpdateRunningStatus() {
    if (!fc->UncapturedNodesNearby()) {
        SuspendOrDuplicate();
    } else if (state() == NetProgramState::Running) {
        Fire();
    } else {
        StartInstallation(shotDelay());
    }
}

void NetVirus_Blaster::Fire() {
    if (NetNode* target = FindTargetToFireAt()) {
        const std::string pool = ProgramVisuals::PacketPool<NetPacket_Blaster>(
            NetProgramSettings::virProps_Blaster().packetTemplate, "BlasterPacket");
        NetPacket& packet =
            fc->SendPacketTo(*target, pool, packetDamage(), packetTravelTime(), DamageSourceType::SimplePacket, -1);
        // SendPacketTo takes no stun duration, so it is set on the packet it returns; a packet of
        // another type goes without.
        if (auto* blaster = dynamic_cast<NetPacket_Blaster*>(&packet)) blaster->disableDuration = disableDuration();
    }
    // The timer restarts even when no target was found, so the search is repeated after the next
    // delay.
    StartInstallation(shotDelay());
}

float NetVirus_Cracker::shotDelay() const {
    return ProgramLevels::Seconds(NetProgramSettings::virProps_BatteringRam().shotDelay_I, level);
}

float NetVirus_Cracker::packetDamage() const {
    return shotDelay() *
           static_cast<float>(ProgramLevels::Entry(NetProgramSettings::virProps_BatteringRam().strength, level));
}

float NetVirus_Cracker::packetTravelTime() const {
    return ProgramLevels::Seconds(NetProgramSettings::virProps_BatteringRam().packetTravelTime_I, level);
}

NetNode* NetVirus_Cracker::FindTargetToFireAt() const {
    NetNode* best = nullptr;
    int bestScore = INT_MIN;
    for (const Ref<NetNode>& ref : associatedNode->neighbors) {
        NetNode* neighbor = ref.get();
        if (!neighbor) continue;
        const NetNodeFightController& nfc = *neighbor->fightCtrl;
        if (nfc.affiliation == FightAffiliation::Attacker) continue;
        int base;
        // The gate is tested first, so a node holding both counts as a gate; a node with neither
        // is no target at all.
        if (nfc.SecurityPresent(NetProgramType::Sec_CodeGate, 1, INT_MAX)) {
            base = kCodeGateBase;
        } else if (nfc.SecurityPresent(NetProgramType::Sec_GuardianIce, 1, INT_MAX)) {
            base = kGuardianIceBase;
        } else {
            continue;
        }
        if (nfc.wraithed()) base += kWraithPenalty;
        // On equal scores the larger maximum firewall wins; if that is equal too, the earlier
        // neighbour stays.
        const int score = AttackTargetScore::AddNodeTerms(base, *neighbor);
        // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): every score is above INT_MIN: the first sets best
        if (score > bestScore || (score == bestScore && nfc.maxFirewall > best->fightCtrl->maxFirewall)) {
            best = neighbor;
            bestScore = score;
        }
    }
    return best;
}

void NetVirus_Cracker::InstallationFinished() {
    NetProgram::InstallationFinished();
    UpdateRunningStatus();
}

void NetVirus_Cracker::UpdateRunningStatus() {
    // This is the same search that Fire uses. An uncaptured neighbour is not enough here: without
    // a gate or ice on one, the program suspends or duplicates instead of reloading.
    if (!FindTargetToFireAt()) {
        SuspendOrDuplicate();
    } else if (state() == NetProgramState::Running) {
        Fire();
    } else {
        StartInstallation(shotDelay());
    }
}

void NetVirus_Cracker::Fire() {
    // The target is looked up at the moment of the shot and not stored, so no pointer to it has to
    // be kept current between shots.
    if (NetNode* target = FindTargetToFireAt()) {
        fc->SendPacketTo(*target, NetProgramSettings::virProps_BatteringRam().packetTemplate, packetDamage(),
                         packetTravelTime(), DamageSourceType::CodeGateCracker, -1);
    }
    StartInstallation(shotDelay());
}

} // namespace zq
