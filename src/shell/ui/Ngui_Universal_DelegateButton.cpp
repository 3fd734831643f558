/*
 * Turns the toolkit button's click signal into a run of a replaceable callback. OnClick drops
 * repeats within one frame and passes the rest to Perform, which stays silent when no callback is
 * set.
 */
#include "shell/ui/Ngui_Universal_DelegateButton.h"

#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

namespace zq {

void Ngui_Universal_DelegateButton::onCreate() {
    Ref<Ngui_Universal_DelegateButton> self(this);
    if (auto* b = object().getComponent<Button>())
        b->clicked().connectForever([self] {
            if (auto* s = self.get()) s->OnClick();
        });
}

void Ngui_Universal_DelegateButton::OnClick() {
    const int64_t frame = Engine::frameCount();
    if (frame == lastClickFrame_) return;
    lastClickFrame_ = frame;
    Perform();
}

// A direct call skips the once-per-frame check, which sits in OnClick.
void Ngui_Universal_DelegateButton::Perform() {
    if (!clickDelegate) return;
    if (!soundWhenDelegateCalled.empty() && Audio::isOpen()) Audio::play(soundWhenDelegateCalled, 1);
    // The callback may replace itself.
    ButtonClickDelegate copy = clickDelegate;
    copy();
}

} // namespace zq
