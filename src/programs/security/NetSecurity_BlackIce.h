#pragma once
// Black Ice: charged single shots at the attacker's neighbour with the lowest firewall; the installation timer is
// its charge. A neighbour that its last, still travelling shot will already capture is passed over.
#include "platform/scene/Ref.h"
#include "programs/security/SecurityRules.h"

namespace zq {

class NetPacket;

class NetSecurity_BlackIce : public SecurityOfType<> {
public:
    NetSecurity_BlackIce()
        : SecurityOfType(NetProgramType::Sec_BlackIce) {}

    Ref<NetPacket> lastSentPacket;
    bool chargingSoundAlreadyPlayed = false;

    float shotDelay() const;
    float packetDamage() const;
    float packetTravelTime() const;

    void UpdateRunningStatus();
    void Fire();

    void FUpdate(float deltaTime) override;
    void InstallationFinished() override;
    void StateChanged(NetProgramState prevState, NetProgramState actState) override;
    void NeighborsAffiliationChanged(NetNode&, FightAffiliation) override { UpdateRunningStatus(); }
};

} // namespace zq
