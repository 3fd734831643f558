#pragma once
// The back key of the tutorial scenes: it closes the dialog on screen (as answering No or Cancel would, without
// their callbacks), then the chat panel, a node's menu or the globe's target panel, and with nothing open asks whether
// to leave the game, whose progress is kept. A window with a close button is closed, or taken back to the window it
// was opened from, as outside the tutorials; one without stays: it belongs to the step the player is led through,
// which a window closed by the key would leave half done.
#include "platform/scene/Component.h"

namespace zq {

class TutorialBackButton : public Component {
protected:
    void frame() override;
};

} // namespace zq
