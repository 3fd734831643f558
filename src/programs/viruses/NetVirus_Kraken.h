#pragma once
// Grows from the attacker's Connection nodes toward the defender's Core. Each Kraken reaches for its successor,
// the neighbour one step closer to the Core, burns it once its tentacle is stretched, and when it falls sends an
// expansion packet that grows a new Kraken there. Its strength is the number of Connections it grew from.
#include <memory>
#include <utility>
#include <vector>

#include "platform/scene/Ref.h"
#include "programs/viruses/VirusRules.h"

namespace zq {

class NetPacket;
class NetPacket_Kraken;
class NetVirusIndicator_Kraken;

class NetVirus_Kraken : public ProgramOfType<NetVirus> {
public:
    // (Connection node, scratch flag of the removal check).
    using LinkedConnection = std::pair<NetNode*, bool>;

    NetVirus_Kraken()
        : ProgramOfType(NetProgramType::Vir_Kraken) {}
    ~NetVirus_Kraken() override;

    std::vector<LinkedConnection> linkedConnections;
    // The tentacles; empty before the installation finishes and after removal.
    std::vector<std::shared_ptr<NetVirusIndicator_Kraken>> indicators;
    NetNode* successor = nullptr;
    Ref<NetPacket_Kraken> lastSentExpansionPacket;
    NetNode* attackTarget = nullptr;

    int krakenStrength() const;
    float damagePerSecond() const;
    float delay() const;
    float moveTime() const;

    NetNode* FindTargetToFireAt() const;
    void SendLinkingPacketToSuccessorIfNeeded();
    static void MergeLinkedConnectionsUsingPacket(NetPacket& packet, NetNode* target);
    void LinkNewConnections(const std::vector<LinkedConnection>& connectionsToLink, const NetVirus_Kraken& sender);
    void RemoveInaccessibleLinkedConnections();
    void RemoveSuccessorsInaccessibleLinkedConnections();

    void FUpdate(float deltaTime) override;
    void StartInstallation(float specificInstallTime) override;
    void InstallationFinished() override;
    void Uninstall() override;
    void DuplicatingFinished() override {}
    void SuspendOrDuplicate() override;
    void NeighborsAffiliationChanged(NetNode& neighbor, FightAffiliation prevAffiliation) override;
    void InstalledProgramsUpdated() override;
    void NeighborsInstalledProgramsUpdated(NetNode& neighbor) override;
    bool CanBeOverwrittenBy(const NetProgram&) const override { return false; }
    float GetInstallTime() const override;
    std::string GetInstallationFinishedSound() const override;
    float GetMoveTime() const override { return moveTime(); }
    float GetDuplicationTime() const override { return 0; }

    // The first Kraken program of a node, or none.
    static NetVirus_Kraken* KrakenOn(const NetNode& node);
    bool Links(const NetNode* connection) const;

private:
    NetNode* ChooseSuccessor() const;
    void MakeTentacles();
    void DestroyTentacles();
};

} // namespace zq
