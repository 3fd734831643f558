/*
 * Runs a cycle of charging and sending ice. A finished charge reaches InstallIce through
 * UpdateRunningStatus, which picks a node with GetIceTarget, hands it a new
 * NetSecurity_GuardianIce and then starts the next charge, or suspends when no node needs ice.
 * Changes in the neighbourhood enter at UpdateRunningStatus too, so a suspended Guardian wakes
 * when a target appears. The ice carries its maker's node in managedBy, which is how a Guardian
 * tells its own ice from another's.
 */
#include "programs/security/NetSecurity_Guardian.h"

#include <climits>
#include <glm/gtc/quaternion.hpp>
#include <random>

#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgramFactory.h"
#include "programs/NetProgramSettings.h"
#include "programs/viruses/ProgramVisuals.h"

namespace zq {

namespace {
constexpr float kAnimLead = 1.5f; // seconds of a charge left when the node starts its attack animation

bool Absorbing(NetProgramState state) {
    return state == NetProgramState::Running || state == NetProgramState::Suspended ||
           state == NetProgramState::Duplicating;
}

// Whether a node holds ice that the Guardian on `guardianNode` sent.
bool HoldsIceOf(const NetNode& node, const NetNode* guardianNode) {
    // Ice from another Guardian does not count, so a node can hold ice from several. The type
    // check must come first, as it is what makes the static_cast valid.
    for (const auto& program : node.fightCtrl->installedPrograms) {
        if (program->GetProgramType() != NetProgramType::Sec_GuardianIce) continue;
        if (static_cast<const NetSecurity_GuardianIce&>(*program).managedBy == guardianNode) return true;
    }
    return false;
}

glm::quat RandomRotation() {
    static std::mt19937 engine{std::random_device{}()};
    std::uniform_real_distribution<float> angle(0, 6.2831853f);
    return glm::quat(glm::vec3(angle(engine), angle(engine), angle(engine)));
}
} // namespace

// The highest score wins and a larger maximum firewall breaks a tie: with scores 5 and 5 and
// firewalls 100 and 200 the second is taken. On a full tie the earlier neighbour stays. Neutral
// neighbours qualify as well as the defender's. The own node is considered only when no neighbour
// qualifies, and null means that it has its ice already.
NetNode* NetSecurity_Guardian::GetIceTarget() const {
    NetNode* best = nullptr;
    int bestScore = INT_MIN;
    for (const Ref<NetNode>& ref : associatedNode->neighbors) {
        NetNode* neighbor = ref.get();
        if (!neighbor || neighbor->fightCtrl->affiliation == FightAffiliation::Attacker ||
            HoldsIceOf(*neighbor, associatedNode.get()))
            continue;
        const int score = AttackTargetScore::Score(*neighbor);
        if (score > bestScore ||
            // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): every score is above INT_MIN: the first sets best
            (score == bestScore && neighbor->fightCtrl->maxFirewall > best->fightCtrl->maxFirewall)) {
            best = neighbor;
            bestScore = score;
        }
    }
    if (best) return best;
    return HoldsIceOf(*associatedNode, associatedNode.get()) ? nullptr : associatedNode.get();
}

// Running is taken to mean that the charge is complete, so the ice goes out at once; with a target
// in view, any other state leads to a new charge.
void NetSecurity_Guardian::UpdateRunningStatus() {
    if (!GetIceTarget()) {
        SuspendOrDuplicate();
    } else if (state() == NetProgramState::Running) {
        InstallIce();
    } else {
        StartInstallation(-1);
    }
}

void NetSecurity_Guardian::InstallIce() {
    NetNode* target = GetIceTarget();
    // Must precede the closing UpdateRunningStatus: were the state still Running there, the two
    // methods would keep calling each other and send ice without a charge.
    SuspendOrDuplicate();
    if (target) {
        auto ice = std::dynamic_pointer_cast<NetSecurity_GuardianIce>(
            NetProgramFactory::InstantiateProgram(NetProgramType::Sec_GuardianIce, level));
        if (ice) {
            // Set before the ice is handed over, because HoldsIceOf compares it and the node's
            // program updates lead back to GetIceTarget.
            ice->managedBy = associatedNode.get();
            if (target == associatedNode.get()) {
                target->fightCtrl->InstallProgram(ice);
            } else {
                target->fightCtrl->MoveProgram(ice, associatedNode.get());
            }
        }
    }
    UpdateRunningStatus();
}

void NetSecurity_Guardian::InstallationFinished() {
    NetProgram::InstallationFinished();
    UpdateRunningStatus();
}

void NetSecurity_Guardian::FUpdate(float deltaTime) {
    if (!SecurityRules::InBrute()) return;
    NetProgram::FUpdate(deltaTime);
    // A charge of 10 seconds starts the animation after 8.5; one shorter than the lead starts it
    // on its first step. StateChanged clears the flag for the next charge.
    if (state() == NetProgramState::Installing && !animForThisInstallationAlreadyPlayed &&
        totalInstallTime - actInstallTime < kAnimLead) {
        associatedNode->PlayAnim(NetNodeAnimGroup::attack);
        animForThisInstallationAlreadyPlayed = true;
    }
}

void NetSecurity_Guardian::StateChanged(NetProgramState prevState, NetProgramState actState) {
    if (actState == NetProgramState::Installing) {
        // A charge that ends in anything but Running was broken off, so the node returns from its
        // attack pose to idle.
        animForThisInstallationAlreadyPlayed = false;
    } else if (prevState == NetProgramState::Installing && actState != NetProgramState::Running && associatedNode) {
        associatedNode->PlayAnim(NetNodeAnimGroup::idle);
    }
}

void NetSecurityIndicator_GuardianIce::UpdateValue(float actValue, float maxValue) {
    // The trail time is the share left: 30 of 120 gives 0.25, and a maximum of 0 gives no trail.
    if (TrailRenderer* trail = trailRenderer.get()) trail->setTime(maxValue > 0 ? actValue / maxValue : 0);
}

NetSecurity_GuardianIce::~NetSecurity_GuardianIce() = default;

float NetSecurity_GuardianIce::fullIceValue() const {
    return static_cast<float>(ProgramLevels::Entry(NetProgramSettings::secProps_Guardian().strength, level));
}

float NetSecurity_GuardianIce::moveTime() const {
    return ProgramLevels::Seconds(NetProgramSettings::secProps_Guardian().packetTravelTime_I, level);
}

float NetSecurity_GuardianIce::GetInstallTime() const {
    return ProgramLevels::Seconds(NetProgramSettings::secProps_Guardian().iceInstallTime_I, level);
}

std::string NetSecurity_GuardianIce::GetMoveRepresentationTemplate() const {
    return NetProgramSettings::secProps_GuardianIce().movingRepresentationTemplate;
}

void NetSecurity_GuardianIce::FUpdate(float deltaTime) {
    if (SecurityRules::InBrute()) NetProgram::FUpdate(deltaTime);
}

// Until this point actIceValue is 0 and ApplyDamage lets everything through, since an installing
// program is not in an absorbing state.
void NetSecurity_GuardianIce::InstallationFinished() {
    NetProgram::InstallationFinished();
    actIceValue = fullIceValue();
    SuspendOrDuplicate();
    if (SceneObject* go =
            ProgramVisuals::Spawn(NetProgramSettings::secProps_GuardianIce().netSecurity04IndicatorTemplate,
                                  ProgramVisuals::NodePosition(*associatedNode), RandomRotation())) {
        indicator = go->getComponent<NetSecurityIndicator_GuardianIce>();
    }
    if (NetSecurityIndicator_GuardianIce* ice = indicator.get()) ice->UpdateValue(actIceValue, fullIceValue());
}

// Returns what the ice could not take. With 50 left, a hit of 80 removes the ice and returns 30; a
// hit of exactly 50 also removes it and returns 0.
float NetSecurity_GuardianIce::ApplyDamage(float damage, FightAffiliation damageSourceAffiliation,
                                           DamageSourceType damageSourceType) {
    if (damageSourceAffiliation != FightAffiliation::Attacker || !Absorbing(state())) return damage;
    if (damage < actIceValue) {
        actIceValue -= damage;
        if (NetSecurityIndicator_GuardianIce* ice = indicator.get()) ice->UpdateValue(actIceValue, fullIceValue());
        return 0;
    }
    const float rest = damage - actIceValue;
    actIceValue = 0;
    Uninstall();
    return rest;
}

void NetSecurity_GuardianIce::Uninstall() {
    NetProgram::Uninstall();
    if (NetSecurityIndicator_GuardianIce* ice = indicator.get()) ice->object().destroy();
    indicator = nullptr;
}

} // namespace zq
