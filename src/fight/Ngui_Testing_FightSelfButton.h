#pragma once
// Testers' button: after a question, a test hack on the player's own network with the programs compiled now.
#include "platform/scene/Component.h"

namespace zq {

class Ngui_Testing_FightSelfButton : public Component {
public:
    void OnClick();
};

} // namespace zq
