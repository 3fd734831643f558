#pragma once
// Single stunning shots at the best-scored neighbour; the installation timer is its reload.
#include "programs/viruses/VirusRules.h"

namespace zq {

class NetVirus_Blaster : public ProgramOfType<NetVirus> {
public:
    NetVirus_Blaster()
        : ProgramOfType(NetProgramType::Vir_Blaster) {}

    float shotDelay() const;
    float packetDamage() const;
    float packetTravelTime() const;
    float disableDuration() const;

    NetNode* FindTargetToFireAt() const;
    void UpdateRunningStatus();
    void Fire();

    void InstallationFinished() override;
    void NeighborsAffiliationChanged(NetNode&, FightAffiliation) override { UpdateRunningStatus(); }
    bool CanBeOverwrittenBy(const NetProgram&) const override { return false; }
};

// Single shots at neighbours holding a Code Gate or Guardian Ice; its damage wears those down and never reaches
// a firewall.
class NetVirus_Cracker : public ProgramOfType<NetVirus> {
public:
    NetVirus_Cracker()
        : ProgramOfType(NetProgramType::Vir_BatteringRam) {}

    float shotDelay() const;
    float packetDamage() const;
    float packetTravelTime() const;

    NetNode* FindTargetToFireAt() const;
    void UpdateRunningStatus();
    void Fire();

    void InstallationFinished() override;
    void NeighborsAffiliationChanged(NetNode&, FightAffiliation) override { UpdateRunningStatus(); }
    void NeighborsInstalledProgramsUpdated(NetNode&) override { UpdateRunningStatus(); }
    bool CanBeOverwrittenBy(const NetProgram&) const override { return false; }
};

} // namespace zq
