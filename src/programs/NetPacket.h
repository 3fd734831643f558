#pragma once
// A load travelling along one edge in a fight: damage, SU-buffer load or a stun. Packets are pooled objects.
#include <glm/glm.hpp>

#include "network/behaviour/FightAffiliation.h"
#include "platform/scene/Component.h"
#include "programs/NetProgramType.h"

namespace zq {

class NetNode;

class NetPacket : public Component {
public:
    float timeToTraverseEdge = 1; // seconds per edge
    float damage = 0;
    float suBufferDamage = 0;
    DamageSourceType damageSourceType = DamageSourceType::SimplePacket;
    // The side of the sending node when the packet was bound.
    FightAffiliation affiliation = FightAffiliation::Neutral;
    Ref<NetNode> fromNode;
    Ref<NetNode> toNode;

    // Binds the packet from one node to the next; it takes the sender's side.
    virtual void SetNodes(NetNode& from, NetNode& to);
};

// A packet that starts at a point of its own rather than at a node.
class OvernetPacket : public NetPacket {
public:
    glm::vec3 startPosition{0};
};

} // namespace zq
