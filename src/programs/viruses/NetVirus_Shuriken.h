#pragma once
// Fires a volley every shot delay: one damage packet to each neighbour that is not on its node's side.
#include "programs/viruses/VirusRules.h"

namespace zq {

class NetVirus_Shuriken : public ProgramOfType<NetVirus> {
public:
    NetVirus_Shuriken()
        : ProgramOfType(NetProgramType::Vir_Shuriken) {}

    float timeToNextShot = 0; // seconds

    float shotDelay() const;
    float packetDamage() const;
    float packetTravelTime() const;

    void InstallationFinished() override;
    void FUpdate(float deltaTime) override;
    void NeighborsAffiliationChanged(NetNode&, FightAffiliation) override { RunningRule::OnNeighborChange(*this); }
    bool CanBeOverwrittenBy(const NetProgram& other) const override {
        return other.GetProgramType() != GetProgramType();
    }
};

} // namespace zq
