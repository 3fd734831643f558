#pragma once
// The button that buys and loads a new set of target networks.
#include "platform/scene/Component.h"

namespace zq {

class Ngui_World_NewTargetsButton : public Component {
public:
    // The toolkit's click notice.
    void OnClick();
};

} // namespace zq
