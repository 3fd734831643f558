#pragma once
// The head-up display's chat button: the chat starts closed and the button opens it.
#include "platform/scene/Component.h"

namespace zq {

class Ngui_Administration_OpenChatButton : public Component {
public:
    // The button's click.
    void OnClick();

protected:
    void start() override;
};

} // namespace zq
