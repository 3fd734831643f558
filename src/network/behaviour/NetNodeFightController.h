#pragma once
// A node's fight behaviour: its side, firewall, stun, wraith, SU-buffer load and the priority-ordered programs
// through which all damage passes. The fight steps every node's controller once per fixed step in registry
// order; programs install, move and remove themselves through it. Fights are replayed from the player's actions
// alone, so every iteration order below is part of the behaviour. In administration scenes only the side is set.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "network/behaviour/FightAffiliation.h"
#include "network/tables/NetNodeType.h"
#include "platform/scene/Engine.h"

namespace zq {

// Defined with the programs (programs/NetProgramType.h), which are above this layer.
enum class NetProgramType : int32_t;
enum class DamageSourceType : int32_t;
class NetNode;
class NetPacket;
class OvernetPacket;
class NetProgram;
class NetNodeSpecialFightProperties;

class NetNodeFightController {
public:
    // Name of the pool packets are spawned from.
    static inline const std::string packetPool = "NetPacket";

    NetNodeFightController();
    ~NetNodeFightController();
    NetNodeFightController(const NetNodeFightController&) = delete;
    NetNodeFightController& operator=(const NetNodeFightController&) = delete;

    FightAffiliation affiliation = FightAffiliation::Neutral;
    float firewallRegenSpeed = 0; // points per second
    float maxFirewall = 0;
    float suLoadBufferSize = 0;
    // Binding only on Attacker or stealth-accessed nodes.
    int numberOfSlots = 0;
    std::unique_ptr<NetNodeSpecialFightProperties> specialProps;
    // Sorted by priority, then by install number.
    std::vector<std::shared_ptr<NetProgram>> installedPrograms;
    std::vector<NetNode*> activeInverseConnections;
    float actSUBufferLoad = 0;
    float actFirewall = 0;
    // Hops from the Core, written by the fight when it prepares the network.
    int distFromCore = 0;
    float stunDuration = 0; // seconds
    NetNode* associatedNode = nullptr;

    // Setting a different value refreshes the node's look and tells the fight.
    bool stealthAccess() const { return stealthAccess_internal; }
    void setStealthAccess(bool value);
    bool wraithed() const { return wraithed_internal; }
    // Wraithing a Scanner also switches it off.
    void setWraithed(bool value);
    bool stunned() const { return stunDuration > 0; }
    // Stunned, wraithed, under construction or the attacker's: its security programs do not act.
    bool defenderDisabled() const;
    bool regenerationDisabled() const;

    void InitAffiliation_Administration(NetNode& nn);
    void Init(NetNode& nn);
    void FUpdate(float deltaTime);
    void Regenerate(float regenAmount);
    void Stun(float seconds);
    void Unstun();

    // Spawns a packet from the pool named by packetTemplate (the "NetPacket" pool for an empty name) at this node;
    // packetTravelTime in seconds per edge; a negative suBufferDamage takes the packet damage.
    NetPacket& SendPacketTo(NetNode& targetNN, const std::string& packetTemplate, float packetDamage,
                            float packetTravelTime, DamageSourceType damageSourceType, float suBufferDamage);
    OvernetPacket& SendOvernetPacketTo(glm::vec3 startPosition, NetNode& targetNN, const std::string& packetTemplate,
                                       float packetDamage, float packetTravelTime, DamageSourceType damageSourceType,
                                       float suBufferDamage);
    void PacketArrived(NetPacket& np);
    void ApplyDamage(float damage, FightAffiliation damageSourceAffiliation, DamageSourceType damageSourceType);

    // Also when the side does not change, the whole side-change handling runs.
    void SetAffiliation(FightAffiliation newAffiliation);
    void AffiliationChanged(FightAffiliation prevAffiliation);
    void NeighborsAffiliationChanged(NetNode& neighbor, FightAffiliation prevAffiliation);
    void NeighborsInstalledProgramsUpdated(NetNode& neighbor);

    bool InstallProgram(const std::shared_ptr<NetProgram>& program);
    bool MoveProgram(const std::shared_ptr<NetProgram>& program, NetNode* fromNode);
    bool UninstallProgram(const NetProgram* program);
    void UninstallProgramAt(int id);
    void InstalledProgramsUpdated();
    void SortInstalledPrograms();

    NetProgram* GetFirstProgramByParameters(NetProgramType programType, int minLevel, int maxLevel) const;
    bool ProgramPresent(NetProgramType programType, int minLevel, int maxLevel) const;
    bool SecurityPresent(NetProgramType programType, int minLevel, int maxLevel) const;
    bool AIPresent(NetProgramType programType, int minLevel, int maxLevel) const;
    bool InstallSecurityIfNotPresent(NetProgramType securityType, int level);
    bool InstallAIIfNotPresent(NetProgramType aiType, int level);

    void UninstallAllUnfriendlyProgramsByAffiliation(FightAffiliation friendlyAffiliation);
    void UninstallAllUnfriendlyPrograms();
    void UninstallAllStealthPrograms();

    bool NodeOfAffiliationNearby(int queryAffiliation) const;
    bool UncapturedNodesNearby() const;

    // The program a node of this type carries from the start of a fight, or Empty.
    static NetProgramType OwnProgramType(NetNodeType type);

private:
    void installOwnPrograms(int level, bool includeCodeGates);
    bool mayStay(const NetProgram& program, FightAffiliation friendly) const;
    void refresh(int what);

    bool stealthAccess_internal = false;
    bool wraithed_internal = false;
};

} // namespace zq
