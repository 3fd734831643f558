#pragma once
// A load travelling along one edge in a fight: damage, a load for a node's SU buffer, a stun, or a special action
// of its sender. Packets are spawned from the pool of their template. Arrival is decided in the fixed step from the
// fight clock alone, so it happens in the same step on every device and in every replay; the picture moves
// along the edge every frame and is never read by the simulation. A packet makes one trip and then ends.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Curve.h"
#include "programs/NetProgramType.h"

namespace zq {

class NetNode;
class TrailRenderer;
enum class FightAffiliation : int32_t;

class NetPacket : public Component {
public:
    using PacketArrivalDelegate = std::function<void(NetPacket& packet, NetNode* targetNode)>;

    // The pools the packets and their arrival effects return to.
    static constexpr const char* packetPoolName = "NetPacket";
    static constexpr const char* packetArrivalEffectPoolName = "PacketArrivalEffect";

    // Set on the template.
    std::string packetArrivalEffectTemplate; // pool of the effect shown at the end node; "" for none
    bool manipulateForwardDirection = false;
    bool randomZRotation = false;
    Curve onEdgeTravelProgress = Curve::linear(0, 0, 1, 1);
    std::vector<Ref<TrailRenderer>> trailRenderers;
    std::vector<float> trailRenderersDefaultTime;
    bool doNotPlaySoundOutsideOfBrutePhase = false;
    std::string spawnSound;
    std::string packetArrivalSound;

    FightAffiliation affiliation;
    float timeToTraverseEdge = 0.5f;
    float damage = 1; // for a Shocker packet the stun in seconds
    float suBufferDamage = 1;
    DamageSourceType damageSourceType = DamageSourceType::SimplePacket;
    Ref<NetNode> startNode;
    float startTime = 0;
    bool inited = false;
    PacketArrivalDelegate specialPacketArrivalFunc;
    bool active = false;
    float visualTime = 0;
    bool clearTrails = true;

    NetPacket();

    bool stillTravelling() const { return stillTravelling_; }
    NetNode* endNode() const { return endNode_.get(); }
    void setEndNode(NetNode* node);
    bool updateDisabled() const { return updateDisabled_; }
    void setUpdateDisabled(bool disabled);

    // Binds the packet from one node to the next; it takes the start node's side at this moment.
    void SetNodes(NetNode& start, NetNode& end);
    // One fixed step: arrival once the elapsed share of the travel time is above 1.
    void FUpdate();

    virtual void Init();
    virtual void Reposition(float perc);
    virtual void PacketReachedEndNode();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void frame() override;

    // Steps of an arrival that the variants share.
    void StoreTrailTimes();
    void ShowArrivalEffect();
    void PlayPacketSound(const std::string& sound) const;
    // Ends the packet's one trip.
    void Retire();
    // Delivery is only in Brute, and only for a side that fights.
    bool DeliversNow() const;
    virtual void UpdatePicture();

    bool stillTravelling_ = false;
    Ref<NetNode> endNode_;
    bool updateDisabled_ = false;
};

// Stuns its end node on arrival, in every phase and for every side, before the usual delivery.
class NetPacket_Blaster : public NetPacket {
public:
    float disableDuration = 0;
    void PacketReachedEndNode() override;
};

// Carries a Kraken's expansion; the Kraken sets its arrival and fills the list.
class NetPacket_Kraken : public NetPacket {
public:
    std::vector<std::pair<Ref<NetNode>, bool>> connectionsToLink;
};

// A bolt spanning the whole edge that turns about it to face the camera; stuns instead of damaging.
class NetPacket_Shocker : public NetPacket {
public:
    glm::vec3 sc{1, 1, 1};
    void Reposition(float perc) override {}
    void PacketReachedEndNode() override;

protected:
    void UpdatePicture() override;
};

// Starts at a free point (an AI avatar) rather than at a node.
class OvernetPacket : public NetPacket {
public:
    // Shown only in Brute under the oldest replay format; set on the template.
    Ref<SceneObject> objToHideOutsideOfBrutePhase;
    glm::vec3 startPos{0};
    void Reposition(float perc) override;

protected:
    void onEnable() override;
};

} // namespace zq
