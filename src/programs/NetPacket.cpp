#include "programs/NetPacket.h"

#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"

namespace zq {

void NetPacket::SetNodes(NetNode& from, NetNode& to) {
    fromNode = &from;
    toNode = &to;
    affiliation = from.fightCtrl->affiliation;
}

} // namespace zq
