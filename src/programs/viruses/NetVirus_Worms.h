#pragma once
// Shoots the best-scored neighbour while its node borders an uncaptured node; otherwise copies itself into a free
// slot of its node or, when that is full, into the attacker neighbour with the most free slots.
#include "programs/viruses/RunningSoundStep.h"
#include "programs/viruses/VirusRules.h"

namespace zq {

class NetVirus_Worms : public ProgramOfType<NetVirus> {
public:
    NetVirus_Worms()
        : ProgramOfType(NetProgramType::Vir_Worms) {}

    float timeToNextShot = 0; // seconds

    static RunningSoundStep& runningSound();
    static void StaticInit();
    static void StaticUpdate();

    float shotDelay() const;
    float packetDamage() const;
    float packetTravelTime() const;
    float duplicationTime() const;
    float moveTime() const;

    NetNode* FindTargetToFireAt() const;

    void FUpdate(float deltaTime) override;
    void InstallationFinished() override;
    void NeighborsAffiliationChanged(NetNode&, FightAffiliation) override { RunningRule::OnNeighborChange(*this); }
    void InstalledProgramsUpdated() override;
    void NeighborsInstalledProgramsUpdated(NetNode& neighbor) override;
    bool CanBeOverwrittenBy(const NetProgram& other) const override {
        return other.GetProgramType() != GetProgramType();
    }
    float GetMoveTime() const override { return moveTime(); }
    bool IsInterestedInDuplicating() const override { return FindCopyTarget() != nullptr; }
    NetNode* GetTargetNodeToCopyTo() override { return FindCopyTarget(); }
    // Its own node while it has a free slot, else the attacker neighbour with the most free slots, or none.
    NetNode* FindCopyTarget() const;
    float GetDuplicationTime() const override { return duplicationTime(); }
    std::string GetMoveRepresentationTemplate() const override;
};

} // namespace zq
