#pragma once
// The Sentry: every shot delay a volley of packets to each neighbour that is neither a Connection nor the
// defender's; at Neutral nodes they fill the SU buffer, which wins the node for the defender. It copies itself
// onto neighbouring defender nodes that lack a Sentry of its level or higher.
#include "programs/security/SecurityRules.h"

namespace zq {

class NetSecurity_Sentry : public SecurityOfType<> {
public:
    NetSecurity_Sentry()
        : SecurityOfType(NetProgramType::Sec_Sentry) {}

    float timeToNextShot = 0; // seconds
    bool securityNodeAnimAlreadyTriedToRun = false;

    float shotDelay() const;
    float packetDamage() const;
    float packetTravelTime() const;
    float suBufferDamage() const;
    float moveTime() const;

    void TryInstallCopyTo(NetNode& neighbor);

    void FUpdate(float deltaTime) override;
    void InstallationFinished() override;
    void NeighborsAffiliationChanged(NetNode& neighbor, FightAffiliation prevAffiliation) override;
    float GetMoveTime() const override { return moveTime(); }
    std::string GetMoveRepresentationTemplate() const override;
};

} // namespace zq
