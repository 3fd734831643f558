#include "fight/AttackInfo.h"

#include "core/protocol/NetRequest.h"

namespace zq {

void AttackInfo::setTargetNick(const std::string& nick) {
    targetNick_ = NetRequest::ReplaceSpecialDelims(nick);
}

void AttackInfo::onCreate() {
    if (targetNick_.empty() && targetPlayerId < 0) {
        setTargetNick(defaultTargetNick);
        targetPlayerId = defaultTargetPlayerId;
    }
}

} // namespace zq
