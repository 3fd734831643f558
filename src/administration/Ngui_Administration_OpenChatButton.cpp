/*
 * Polls instead of listening for events: every late frame the widget's shown state is set to the
 * opposite of the panel's static open flag, so closing the panel brings the button back.
 */
#include "administration/Ngui_Administration_OpenChatButton.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Widget.h"
#include "services/chat/Ngui_Administration_ChatPanel.h"

namespace zq {

void Ngui_Administration_OpenChatButton::start() {
    if (auto* panel = chatPanel.get()) panel->Hide();
}

void Ngui_Administration_OpenChatButton::lateFrame() {
    if (auto* w = object().getComponent<Widget>()) w->setShown(!Ngui_Administration_ChatPanel::isOpened);
}

void Ngui_Administration_OpenChatButton::OnClick() {
    if (auto* panel = chatPanel.get()) panel->Show();
}

} // namespace zq
