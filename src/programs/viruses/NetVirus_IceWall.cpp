/*
 * Shields a node with a store of ice. A finished installation fills actIceValue, ApplyDamage draws
 * it down and returns only what the ice did not stop, and using it up uninstalls the wall. The
 * Protector has its own strength and picture and regrows its ice in each step, running while it
 * does so and suspending or duplicating once full. The indicator shows the share of ice left and
 * has to follow each change of the value.
 */
#include "programs/viruses/NetVirus_IceWall.h"

#include <glm/gtc/quaternion.hpp>
#include <random>

#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgramSettings.h"
#include "programs/viruses/ProgramVisuals.h"

namespace zq {

namespace {
// The ice works in these three states only: in others, damage is not reduced by it and the
// Protector does not regrow.
bool Absorbs(NetProgramState state) {
    return state == NetProgramState::Running || state == NetProgramState::Suspended ||
           state == NetProgramState::Duplicating;
}

glm::quat RandomRotation() {
    // The engine is static so that it is seeded once and successive calls give different angles,
    // each between 0 and a full turn in radians.
    static std::mt19937 engine{std::random_device{}()};
    std::uniform_real_distribution<float> angle(0, 6.2831853f);
    return glm::quat(glm::vec3(angle(engine), angle(engine), angle(engine)));
}
} // namespace

void NetVirusIndicator_IceWall::UpdateValue(float actValue, float maxValue) {
    // The trail's time is the share of ice left: 30 of 120 gives 0.25. A maximum of zero gives 0
    // and avoids the division.
    if (TrailRenderer* trail = trailRenderer.get()) trail->setTime(maxValue > 0 ? actValue / maxValue : 0);
}

NetVirus_IceWall::~NetVirus_IceWall() = default;

float NetVirus_IceWall::fullIceValue() const {
    return static_cast<float>(ProgramLevels::Entry(NetProgramSettings::virProps_IceWall().strength, level));
}

void NetVirus_IceWall::CreateIndicator() {
    if (SceneObject* go = ProgramVisuals::Spawn(NetProgramSettings::virProps_IceWall().netVirus04IndicatorTemplate,
                                                ProgramVisuals::NodePosition(*associatedNode), RandomRotation())) {
        indicator = go->getComponent<NetVirusIndicator_IceWall>();
    }
}

void NetVirus_IceWall::UpdateIndicator() {
    if (NetVirusIndicator_IceWall* ice = indicator.get()) ice->UpdateValue(actIceValue, fullIceValue());
}

void NetVirus_IceWall::InstallationFinished() {
    NetProgram::InstallationFinished();
    actIceValue = fullIceValue();
    RunningRule::Apply(*this);
    // The indicator has to exist before its first update, which does nothing without one.
    CreateIndicator();
    UpdateIndicator();
}

float NetVirus_IceWall::ApplyDamage(float damage, FightAffiliation damageSourceAffiliation,
                                    DamageSourceType damageSourceType) {
    const float r = NetProgram::ApplyDamage(damage, damageSourceAffiliation, damageSourceType);
    // Damage from the attacker's own side leaves the ice as it is.
    if (damageSourceAffiliation == FightAffiliation::Attacker || !Absorbs(state())) return r;
    // With 50 ice, a hit of 20 leaves 30 and lets nothing through.
    if (r < actIceValue) {
        actIceValue -= r;
        UpdateIndicator();
        return 0;
    }
    // With 30 ice, a hit of 50 returns 20, and a hit of exactly 30 returns 0 but still ends the
    // wall. The amount is saved before the ice is zeroed, so the result needs no member after
    // Uninstall.
    const float absorbed = actIceValue;
    actIceValue = 0;
    Uninstall();
    return r - absorbed;
}

void NetVirus_IceWall::Uninstall() {
    NetProgram::Uninstall();
    if (NetVirusIndicator_IceWall* ice = indicator.get()) ice->object().destroy();
    indicator = nullptr;
}

float NetVirus_Protector::fullIceValue() const {
    return static_cast<float>(ProgramLevels::Entry(NetProgramSettings::virProps_Protector().strength, level));
}

float NetVirus_Protector::iceRegenSpeed() const {
    // Percent of the full ice per second: 5 percent of 200 regrows 10 each second.
    const float perc =
        static_cast<float>(ProgramLevels::Entry(NetProgramSettings::virProps_Protector().regenSpeedPerc, level));
    return fullIceValue() * (perc / 100.0f);
}

void NetVirus_Protector::CreateIndicator() {
    if (SceneObject* go = ProgramVisuals::Spawn(NetProgramSettings::virProps_Protector().netVirus06IndicatorTemplate,
                                                ProgramVisuals::NodePosition(*associatedNode),
                                                ProgramVisuals::NodeRotation(*associatedNode))) {
        indicator = go->getComponent<NetVirusIndicator_IceWall>();
    }
}

void NetVirus_Protector::FUpdate(float deltaTime) {
    NetProgram::FUpdate(deltaTime);
    if (!Absorbs(state())) return;
    const float full = fullIceValue();
    if (actIceValue < full) {
        const float regen = iceRegenSpeed();
        // Regrowing counts as running, so damaged ice wakes a suspended program; with no regrowth
        // the state stays as it is.
        if (regen > 0 && state() != NetProgramState::Running) StartRunning();
        // At 99.9 of 100, a step worth 0.2 would overshoot, so the ice is set to 100 and the
        // program stops running. Landing exactly on 100 takes this branch, and the next step stops
        // it below.
        if (full >= actIceValue + regen * deltaTime) {
            actIceValue += regen * deltaTime;
        } else {
            actIceValue = full;
            SuspendOrDuplicate();
        }
        UpdateIndicator();
    } else if (state() == NetProgramState::Running) {
        SuspendOrDuplicate();
    }
}

} // namespace zq
