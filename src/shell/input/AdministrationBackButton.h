#pragma once
// The back key of the administration scene: a step back through the dialog and the window, out of rebuild mode,
// closing the chat panel and a node's menu, and with nothing open the question whether to leave the game.
#include "platform/scene/Component.h"

namespace zq {

class AdministrationBackButton : public Component {
protected:
    void frame() override;
};

} // namespace zq
