#include "administration/Ngui_Administration_OpenChatButton.h"

#include "services/Ngui_Administration_ChatPanel.h"

namespace zq {

void Ngui_Administration_OpenChatButton::start() {
    Ngui_Administration_ChatPanel::Hide();
}

void Ngui_Administration_OpenChatButton::OnClick() {
    Ngui_Administration_ChatPanel::Show();
}

} // namespace zq
