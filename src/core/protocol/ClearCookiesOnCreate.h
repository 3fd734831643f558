#pragma once
// Placed in scenes that begin a login: asks the request road to clear its cookies when created.
#include "platform/scene/Component.h"

namespace zq {

class ClearCookiesOnCreate : public Component {
protected:
    void onCreate() override;
};

} // namespace zq
