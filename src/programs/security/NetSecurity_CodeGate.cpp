/*
 * Takes a share out of the attacker's ordinary damage and lets cracker damage eat into a stored
 * code strength. InstallationFinished fills actIceValue and spawns the indicator; ApplyDamage then
 * lowers the value and keeps the indicator in step, and a hit larger than what is left leads to
 * Uninstall. Uninstall also adjusts the stealth installations under way on the node and counts the
 * daily goal.
 */
#include "programs/security/NetSecurity_CodeGate.h"

#include "fight/AttackInfo.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgramSettings.h"
#include "programs/viruses/ProgramVisuals.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/SceneType.h"
#include "world/GoalManager.h"

namespace zq {

namespace {
bool Standing(NetProgramState state) {
    return state == NetProgramState::Running || state == NetProgramState::Suspended ||
           state == NetProgramState::Duplicating;
}
} // namespace

// With 30 of 120 left the cut-off is 0.75. A maximum of 0 gives 1 and so avoids the division.
void NetSecurityIndicator_CodeGate::UpdateValue(float actValue, float maxValue) {
    MeshRenderer* renderer = cutoutRenderer.get();
    if (!renderer) return;
    // The cut-out hides what lies below the value, so it is given the share used up: 0 shows the whole barrier.
    if (auto mat = renderer->material()) mat->setFloat("_Cutoff", maxValue > 0 ? 1 - actValue / maxValue : 1);
}

NetSecurity_CodeGate::~NetSecurity_CodeGate() = default;

// Falls back to the program's own level while it is attached to no node.
int NetSecurity_CodeGate::NodeLevel() const {
    return associatedNode ? associatedNode->level() : level;
}

float NetSecurity_CodeGate::codeStrength() const {
    return static_cast<float>(ProgramLevels::Entry(NetProgramSettings::secProps_CodeGate().strength, NodeLevel()));
}

// A filter of 60 percent gives 0.4: a hit of 50 goes on as 20.
float NetSecurity_CodeGate::damageReductionMultiplier() const {
    const int filter = ProgramLevels::Entry(NetProgramSettings::secProps_CodeGate().filterPercent, NodeLevel());
    return static_cast<float>(100 - filter) / 100.0f;
}

std::string NetSecurity_CodeGate::GetUninstallEffect() const {
    return NetProgramSettings::secProps_CodeGate().uninstallEffect;
}

// The strength must be set before the indicator is first updated. If no indicator can be spawned,
// the gate works without one.
void NetSecurity_CodeGate::InstallationFinished() {
    NetProgram::InstallationFinished();
    actIceValue = codeStrength();
    SuspendOrDuplicate();
    if (SceneObject* go =
            ProgramVisuals::Spawn(NetProgramSettings::secProps_CodeGate().netSecurity06IndicatorTemplate,
                                  ProgramVisuals::NodePosition(*associatedNode),
                                  ProgramVisuals::NodeRotation(*associatedNode), &associatedNode->object())) {
        indicator = go->getComponent<NetSecurityIndicator_CodeGate>();
    }
    if (NetSecurityIndicator_CodeGate* gate = indicator.get()) gate->UpdateValue(actIceValue, codeStrength());
}

// Returns the damage left for the caller to apply. With 50 strength left, a cracker hit of 30
// returns 0 and leaves 20; a following hit of 35 removes the gate and returns 15. A hit equal to
// the strength leaves the gate standing at 0.
float NetSecurity_CodeGate::ApplyDamage(float damage, FightAffiliation damageSourceAffiliation,
                                        DamageSourceType damageSourceType) {
    if (damageSourceAffiliation != FightAffiliation::Attacker) return damage;
    if (damageSourceType != DamageSourceType::CodeGateCracker) return damage * damageReductionMultiplier();
    if (!Standing(state())) return damage;
    if (damage <= actIceValue) {
        actIceValue -= damage;
        if (NetSecurityIndicator_CodeGate* gate = indicator.get()) gate->UpdateValue(actIceValue, codeStrength());
        return 0;
    }
    const float rest = damage - actIceValue;
    actIceValue = 0;
    Uninstall();
    return rest;
}

void NetSecurity_CodeGate::Uninstall() {
    NetProgram::Uninstall();
    if (NetSecurityIndicator_CodeGate* gate = indicator.get()) gate->object().destroy();
    // Cleared so that a repeated call does not destroy the indicator again.
    indicator = nullptr;
    // Written as the reciprocal of the reciprocal, in single precision, as the stored fights were played.
    const float factor = 1.0f / accessInstallTimeMultiplier();
    for (size_t i = 0; i < fc->installedPrograms.size(); ++i) {
        NetProgram& program = *fc->installedPrograms[i];
        if (program.GetProgramType() == NetProgramType::SVir_Access)
            program.RescaleInstallTimeIfCurrentlyInstalling(factor);
    }
    if (!goalCounted_ && SceneTypeMethods::PureFight(SceneInfo::GetSceneType()) && !AttackInfo::isReplay &&
        !AttackInfo::isTestHack) {
        goalCounted_ = true;
        GoalManager::IncrementGoalOfCategory(GoalCategory::break_codegates, 1);
    }
}

} // namespace zq
