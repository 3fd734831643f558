#pragma once
// One-shot viruses: once their node borders an uncaptured node they fire and leave. The Shocker stuns every such
// neighbour; the Maniac sends one heavy packet to the best-scored one.
#include "programs/viruses/VirusRules.h"

namespace zq {

class NetVirus_Shocker : public ProgramOfType<NetVirus> {
public:
    NetVirus_Shocker()
        : ProgramOfType(NetProgramType::Vir_Shock) {}

    float disableDuration() const;
    float packetTravelTime() const;
    void Fire();

    void InstallationFinished() override;
    void NeighborsAffiliationChanged(NetNode&, FightAffiliation) override;
    bool CanBeOverwrittenBy(const NetProgram&) const override { return false; }
};

class NetVirus_Maniac : public ProgramOfType<NetVirus> {
public:
    NetVirus_Maniac()
        : ProgramOfType(NetProgramType::Vir_Maniac) {}

    float packetDamage() const;
    float packetTravelTime() const;
    NetNode* FindTargetToFireAt() const;
    void Fire();

    void InstallationFinished() override;
    void NeighborsAffiliationChanged(NetNode&, FightAffiliation) override;
    bool CanBeOverwrittenBy(const NetProgram&) const override { return false; }
};

} // namespace zq
