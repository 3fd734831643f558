#pragma once
// Burns one neighbouring node every step with direct damage; after losing its target it re-aims for one shot
// delay, using the installation timer.
#include "platform/scene/Ref.h"
#include "programs/viruses/RunningSoundStep.h"
#include "programs/viruses/VirusRules.h"

namespace zq {

class NetVirusIndicator_Beam;
class SceneObject;

class NetVirus_Beam : public ProgramOfType<NetVirus> {
public:
    NetVirus_Beam()
        : ProgramOfType(NetProgramType::Vir_IonCannon) {}
    ~NetVirus_Beam() override;

    NetNode* targetNode = nullptr;
    Ref<NetVirusIndicator_Beam> indicator;
    Ref<SceneObject> indicatorGO;

    static RunningSoundStep& runningSound();
    static void StaticInit();
    static void StaticUpdate();

    float damagePerSecond() const;
    float shotDelay() const;

    NetNode* FindTargetToFireAt() const;
    void FindTargetNode();

    void InstallationFinished() override;
    void FUpdate(float deltaTime) override;
    void Uninstall() override;
    void NeighborsAffiliationChanged(NetNode& neighbor, FightAffiliation prevAffiliation) override;
    bool CanBeOverwrittenBy(const NetProgram& other) const override {
        return other.GetProgramType() != GetProgramType();
    }

private:
    void HideIndicator();
};

} // namespace zq
