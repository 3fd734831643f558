/*
 * Holds the fight target in static state, filled from scene defaults when nothing was chosen and
 * cleared for a new run.
 */
#include "fight/AttackInfo.h"

#include "core/protocol/NetRequest.h"

namespace zq {

void AttackInfo::setTargetNick(const std::string& nick) {
    targetNick_ = NetRequest::ReplaceSpecialDelims(nick);
}

void AttackInfo::onCreate() {
    // Both must be unset: id 7 with an empty nick stays as it is.
    if (targetNick_.empty() && targetPlayerId < 0) {
        setTargetNick(defaultTargetNick);
        targetPlayerId = defaultTargetPlayerId;
    }
}

// computerAttackerSeed keeps its value.
void AttackInfo::ResetRun() {
    targetPlayerId = -1;
    targetReputation = targetCountryId = targetSkinId = 0;
    isRevenge = isTestHack = isMission = isReplay = computerAttacker = false;
    mission = nullptr;
    replayAttackId = replayVersion = replayVersion_Nodes = replayVersion_Programs = 0;
    targetNick_.clear();
}

} // namespace zq
