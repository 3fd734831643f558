#pragma once
// The hidden entry to the developer login scene.
#include "platform/scene/Component.h"

namespace zq {

class Ngui_ExplicitLoginButton : public Component {
public:
    // The developer gesture is held: more than three touches that lie in all four quarters of the screen, or the
    // keys E and L, or E and G, together.
    static bool EnterExplicitLogin();
};

} // namespace zq
