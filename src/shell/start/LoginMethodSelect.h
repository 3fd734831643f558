#pragma once
// The choice of the older login road between an existing account and a new one; each button loads its scene
// at once.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"

namespace zq {

class Button;

class LoginMethodSelect : public Component {
public:
    Ref<Button> existingAccountButton;
    Ref<Button> newAccountButton;

    static constexpr const char* existingAccountScene = "LoginWithUsername";
    static constexpr const char* newAccountScene = "LoginImplicit";

protected:
    void start() override;

private:
    Connection existingClick_, newClick_;
};

} // namespace zq
