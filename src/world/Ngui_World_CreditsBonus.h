#pragma once
// A collectable bonus on the globe: the server's id and category of the bonus and the credits it pays.
#include "platform/scene/Component.h"

namespace zq {

class Ngui_World_CreditsBonus : public Component {
public:
    int bonusServerId = 0;
    int bonusServerCategoryId = 0;
    int numCredits = 0;
};

} // namespace zq
