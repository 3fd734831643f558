#pragma once
// The Code Gate on CodeGate and Firewall nodes: lets only part of the attacker's damage through, and holds a code
// strength that only cracker damage wears down. While it stands, stealth installations on a CodeGate node take
// longer. Its numbers are read at its node's level.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "programs/security/SecurityRules.h"

namespace zq {

class Material;
class MeshRenderer;

// Shows the code strength left through the cut-off of a material: the whole barrier intact, none used up.
class NetSecurityIndicator_CodeGate : public Component {
public:
    Ref<MeshRenderer> cutoutRenderer;
    void UpdateValue(float actValue, float maxValue);
};

class NetSecurity_CodeGate : public SecurityOfType<> {
public:
    NetSecurity_CodeGate()
        : SecurityOfType(NetProgramType::Sec_CodeGate) {}
    ~NetSecurity_CodeGate() override;

    float actIceValue = 0; // code strength left
    Ref<NetSecurityIndicator_CodeGate> indicator;

    float codeStrength() const;
    float damageReductionMultiplier() const;
    float accessInstallTimeMultiplier() const { return 1.0f / damageReductionMultiplier(); }

    void InstallationFinished() override;
    void Uninstall() override;
    float ApplyDamage(float damage, FightAffiliation damageSourceAffiliation,
                      DamageSourceType damageSourceType) override;
    float GetInstallTime() const override { return 0; }
    std::string GetUninstallEffect() const override;

private:
    int NodeLevel() const;
    // A cracked gate's removal runs twice (once nested inside the node's); the daily goal counts the gate once.
    bool goalCounted_ = false;
};

} // namespace zq
