#pragma once
// The Guardian sends Guardian Ice, one at a time, to the neighbours that need it most and finally to its own
// node; each Guardian Ice absorbs the attacker's damage on its node until its ice is used up.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "programs/security/SecurityRules.h"

namespace zq {

class TrailRenderer;

class NetSecurity_Guardian : public SecurityOfType<> {
public:
    NetSecurity_Guardian()
        : SecurityOfType(NetProgramType::Sec_Guardian) {}

    bool animForThisInstallationAlreadyPlayed = false;

    NetNode* GetIceTarget() const;
    void UpdateRunningStatus();
    void InstallIce();

    void FUpdate(float deltaTime) override;
    void InstallationFinished() override;
    void StateChanged(NetProgramState prevState, NetProgramState actState) override;
    void NeighborsAffiliationChanged(NetNode&, FightAffiliation) override { UpdateRunningStatus(); }
    void InstalledProgramsUpdated() override { UpdateRunningStatus(); }
    void NeighborsInstalledProgramsUpdated(NetNode&) override { UpdateRunningStatus(); }
};

// Shows the ice left as the length of a trail.
class NetSecurityIndicator_GuardianIce : public Component {
public:
    Ref<TrailRenderer> trailRenderer;
    void UpdateValue(float actValue, float maxValue);
};

class NetSecurity_GuardianIce : public SecurityOfType<> {
public:
    NetSecurity_GuardianIce()
        : SecurityOfType(NetProgramType::Sec_GuardianIce) {}
    ~NetSecurity_GuardianIce() override;

    float actIceValue = 0;
    // The node of the Guardian that made it.
    NetNode* managedBy = nullptr;
    Ref<NetSecurityIndicator_GuardianIce> indicator;

    float fullIceValue() const;
    float moveTime() const;

    void FUpdate(float deltaTime) override;
    void InstallationFinished() override;
    void Uninstall() override;
    float ApplyDamage(float damage, FightAffiliation damageSourceAffiliation,
                      DamageSourceType damageSourceType) override;
    float GetInstallTime() const override;
    float GetMoveTime() const override { return moveTime(); }
    std::string GetMoveRepresentationTemplate() const override;
};

} // namespace zq
