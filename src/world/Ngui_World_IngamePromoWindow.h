#pragma once
// The world window of the active in-game promo: its title, its image and the credits it pays. The player takes it
// (its page opens and the reward is paid), postpones it, or refuses it for good.
#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Label;
class Ngui_Universal_DelegateButton;
class SceneObject;
class Sprite;

class Ngui_World_IngamePromoWindow : public NguiWindow {
public:
    // The sprite name under which the promo's image is shown.
    static constexpr const char* kImageSprite = "IngamePromoImage";

    Ref<Label> titleLabel, descriptionLabel;
    Ref<Sprite> imageRenderer;
    Ref<Ngui_Universal_DelegateButton> confirmButton, notNowButton, hideForeverButton, openPromoButton;
    // The promo bonus on the globe that opened the window.
    Ref<SceneObject> bonusObject;

    // Fills and shows the window; needs an active promo.
    void SetAndShow(SceneObject* bonus);
    void ConfirmButtonDelegate();
    void NotNowButtonDelegate();
    void HideForeverButtonDelegate();

private:
    Routine DelayedPayment(int reward);
    // Taking the promo pays once: a second press before the payment finds nothing left to take.
    bool taking_ = false;
};

} // namespace zq
