#pragma once
// The back key loads the scene that follows this one in the build's list (the last leads to the first).
#include "platform/scene/Component.h"

namespace zq {

class NextLevelByBackButton : public Component {
protected:
    void frame() override;
};

} // namespace zq
