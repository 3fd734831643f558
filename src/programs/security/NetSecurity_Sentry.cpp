/*
 * Fires timed volleys at hostile neighbours and spreads copies of itself over the defender's
 * nodes. InstallationFinished clears out weaker Sentries, offers copies to the neighbours, sets
 * the countdown and chooses between running and suspended. NeighborsAffiliationChanged renews that
 * choice and offers a copy to the changed node, while FUpdate counts down and fires only in the
 * Running state.
 */
#include "programs/security/NetSecurity_Sentry.h"

#include <climits>

#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "programs/NetProgramFactory.h"
#include "programs/NetProgramSettings.h"

namespace zq {

namespace {
// The affiliations are combined as bits, so one query asks for either.
constexpr int kNeutralOrAttacker =
    static_cast<int>(FightAffiliation::Neutral) | static_cast<int>(FightAffiliation::Attacker);
}

float NetSecurity_Sentry::shotDelay() const {
    return ProgramLevels::Seconds(NetProgramSettings::secProps_Sentry().shotDelay_I, level);
}

// The strength is a rate per second: 20 at a delay of 0.5 seconds gives packets of 10. Changing
// the delay alone therefore leaves the damage over time as it was.
float NetSecurity_Sentry::packetDamage() const {
    return shotDelay() *
           static_cast<float>(ProgramLevels::Entry(NetProgramSettings::secProps_Sentry().strength, level));
}

float NetSecurity_Sentry::packetTravelTime() const {
    return ProgramLevels::Seconds(NetProgramSettings::secProps_Sentry().packetTravelTime_I, level);
}

float NetSecurity_Sentry::suBufferDamage() const {
    return shotDelay() *
           static_cast<float>(ProgramLevels::Entry(NetProgramSettings::secProps_Sentry().suBufferDamage, level));
}

float NetSecurity_Sentry::moveTime() const {
    return ProgramLevels::Seconds(NetProgramSettings::secProps_Sentry().moveTime_I, level);
}

std::string NetSecurity_Sentry::GetMoveRepresentationTemplate() const {
    return NetProgramSettings::secProps_Sentry().movingRepresentationTemplate;
}

void NetSecurity_Sentry::InstallationFinished() {
    NetProgram::InstallationFinished();
    // Goes backwards because removals shrink the list, and checks the index again in case one
    // removal took out more than one program. The shared_ptr copy keeps the program alive during
    // its own removal. A Sentry of a higher level stays.
    for (int i = static_cast<int>(fc->installedPrograms.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(fc->installedPrograms.size())) continue;
        const std::shared_ptr<NetProgram> other = fc->installedPrograms[static_cast<size_t>(i)];
        if (other.get() != this && other->GetProgramType() == NetProgramType::Sec_Sentry && other->level <= level)
            fc->UninstallProgram(other.get());
    }
    for (size_t i = 0; i < associatedNode->neighbors.size(); ++i) {
        if (NetNode* neighbor = associatedNode->neighbors[i].get()) TryInstallCopyTo(*neighbor);
    }
    timeToNextShot = shotDelay();
    if (fc->NodeOfAffiliationNearby(kNeutralOrAttacker)) {
        StartRunning();
    } else {
        SuspendOrDuplicate();
    }
}

void NetSecurity_Sentry::TryInstallCopyTo(NetNode& neighbor) {
    NetNodeFightController& nfc = *neighbor.fightCtrl;
    if (nfc.affiliation != FightAffiliation::Defender) return;
    // Stops the spreading: a copy makes the same offers from its new node, and without this check
    // neighbours would send Sentries back and forth without end.
    if (nfc.SecurityPresent(NetProgramType::Sec_Sentry, level, INT_MAX)) return;
    nfc.MoveProgram(NetProgramFactory::InstantiateProgram(*this), associatedNode.get());
}

void NetSecurity_Sentry::NeighborsAffiliationChanged(NetNode& neighbor, FightAffiliation) {
    // Before that, InstallationFinished still has to make the same choice and offers itself.
    if (!installed) return;
    const bool hostileNearby = fc->NodeOfAffiliationNearby(kNeutralOrAttacker);
    // Switches only on a difference, so a Sentry that is already running is not started again.
    if (hostileNearby != (state() == NetProgramState::Running)) {
        if (hostileNearby) {
            StartRunning();
        } else {
            SuspendOrDuplicate();
        }
    }
    TryInstallCopyTo(neighbor);
}

void NetSecurity_Sentry::FUpdate(float deltaTime) {
    if (!SecurityRules::InBrute()) return;
    // Tried once, in the first step of the Brute phase, whatever the program's state; the flag is
    // set for other node types too.
    if (!securityNodeAnimAlreadyTriedToRun) {
        if (associatedNode->nodeType() == NetNodeType::SecurityUnit1)
            associatedNode->PlayAnim(NetNodeAnimGroup::attack);
        securityNodeAnimAlreadyTriedToRun = true;
    }
    NetProgram::FUpdate(deltaTime);
    if (state() != NetProgramState::Running) return;
    const auto& props = NetProgramSettings::secProps_Sentry();
    const float delay = shotDelay();
    // Stands still while suspended and resumes from the same value.
    timeToNextShot -= deltaTime;
    // Makes up for long steps: with a delay of 0.5, 0.1 left and a step of 0.7, two volleys go out
    // and 0.4 remains.
    while (timeToNextShot <= 0) {
        timeToNextShot += delay;
        for (size_t i = 0; i < associatedNode->neighbors.size(); ++i) {
            NetNode* neighbor = associatedNode->neighbors[i].get();
            if (!neighbor || neighbor->nodeType() == NetNodeType::Connection ||
                neighbor->fightCtrl->affiliation == FightAffiliation::Defender)
                continue;
            fc->SendPacketTo(*neighbor, props.packetTemplate, packetDamage(), packetTravelTime(),
                             DamageSourceType::SimplePacket, suBufferDamage());
        }
        // A table without a positive delay would never leave this loop: one volley a step then.
        if (delay <= 0) break;
    }
}

} // namespace zq
