#pragma once
// Quits the game when the back key (Escape on the desktop) goes down.
#include "platform/scene/Component.h"

namespace zq {

class ExitAppByBackButton : public Component {
protected:
    void frame() override;
};

} // namespace zq
