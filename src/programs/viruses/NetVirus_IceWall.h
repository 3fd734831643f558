#pragma once
// Ice on an attacker's node that swallows the defender's damage before it reaches the firewall; the wall goes
// when its ice is used up. The Protector also regrows its ice.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "programs/viruses/VirusRules.h"

namespace zq {

class SceneObject;
class TrailRenderer;

// Shows the ice left as the length of a trail: time 1 when full, 0 when used up.
class NetVirusIndicator_IceWall : public Component {
public:
    Ref<TrailRenderer> trailRenderer;
    void UpdateValue(float actValue, float maxValue);
};

class NetVirusIndicator_Protector : public NetVirusIndicator_IceWall {};

class NetVirus_IceWall : public ProgramOfType<NetVirus> {
public:
    NetVirus_IceWall()
        : ProgramOfType(NetProgramType::Vir_IceWall) {}
    ~NetVirus_IceWall() override;

    float actIceValue = 0;
    Ref<NetVirusIndicator_IceWall> indicator;

    virtual float fullIceValue() const;

    void InstallationFinished() override;
    void Uninstall() override;
    float ApplyDamage(float damage, FightAffiliation damageSourceAffiliation,
                      DamageSourceType damageSourceType) override;
    void NeighborsAffiliationChanged(NetNode&, FightAffiliation) override { RunningRule::OnNeighborChange(*this); }
    bool CanBeOverwrittenBy(const NetProgram& other) const override {
        return other.GetProgramType() == NetProgramType::Vir_Protector;
    }

protected:
    explicit NetVirus_IceWall(NetProgramType type)
        : ProgramOfType(type) {}
    void UpdateIndicator();
    virtual void CreateIndicator();
};

class NetVirus_Protector : public NetVirus_IceWall {
public:
    NetVirus_Protector()
        : NetVirus_IceWall(NetProgramType::Vir_Protector) {}

    float fullIceValue() const override;
    float iceRegenSpeed() const; // ice per second

    void FUpdate(float deltaTime) override;
    bool CanBeOverwrittenBy(const NetProgram&) const override { return false; }

protected:
    void CreateIndicator() override;
};

} // namespace zq
