#pragma once
// The head-up display's chat button: the chat starts closed and the button opens it; the open panel stands in
// its place.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Ngui_Administration_ChatPanel;

class Ngui_Administration_OpenChatButton : public Component {
public:
    // Set in the scene.
    Ref<Ngui_Administration_ChatPanel> chatPanel;

    // The button's click.
    void OnClick();

protected:
    void start() override;
    void lateFrame() override;
};

} // namespace zq
