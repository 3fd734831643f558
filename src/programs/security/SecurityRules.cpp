/*
 * Answers two questions shared by the security programs: whether the fight is in its Brute phase,
 * and which attacker neighbour has the least firewall left.
 */
#include "programs/security/SecurityRules.h"

#include "fight/NetFightControls.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"

namespace zq {

bool SecurityRules::InBrute() {
    return NetFightControls::fightPhase() == NetFightPhase::Brute;
}

NetNode* SecurityRules::WeakestAttackerNeighbor(const NetNode& node) {
    NetNode* target = nullptr;
    for (const Ref<NetNode>& ref : node.neighbors) {
        NetNode* neighbor = ref.get();
        if (!neighbor || neighbor->nodeType() == NetNodeType::Connection ||
            neighbor->fightCtrl->affiliation != FightAffiliation::Attacker)
            continue;
        // The strict comparison keeps the earlier neighbour on a tie: of 30, 20 and 20 the second
        // wins.
        if (!target || neighbor->fightCtrl->actFirewall < target->fightCtrl->actFirewall) target = neighbor;
    }
    return target;
}

} // namespace zq
