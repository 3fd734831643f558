/*
 * Shows a short message that stays at full strength for a delay, then fades and hides itself.
 * Display finds the scene's toast and does nothing without one; Show sets text, colour, times and
 * position, and frame derives the alpha from the time elapsed since then. A new message restarts
 * the one toast, replacing its text and clock.
 */
#include "shell/ui/Ngui_GenericToastMessage.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "shell/start/SceneInfo.h"

namespace zq {

void Ngui_GenericToastMessage::Display(const std::string& text, ToastType, float fadeDelay, float fadeTime,
                                       float yOffset) {
    NguiWindowManager* m = NguiWindowManager::instance();
    Ngui_GenericToastMessage* toast = m ? m->toastMessage() : nullptr;
    if (!toast) return;
    toast->Show(text, fadeDelay, fadeTime, yOffset);
}

void Ngui_GenericToastMessage::Show(const std::string& text, float fadeDelay, float fadeTime, float yOffset) {
    // The resting position is read once, before any offset is applied. Read again on later calls,
    // it would let offsets add up: two toasts at 50 would end at 100.
    if (!inited) {
        defaultLocalPos = object().localPosition();
        inited = true;
    }
    switch (SceneInfo::GetSceneType()) {
    case SceneType::Fight:
    case SceneType::Tutorial_C:
        usedColor_ = fightColor;
        break;
    case SceneType::World:
    case SceneType::Tutorial_A:
        usedColor_ = worldColor;
        break;
    case SceneType::CountrySelect:
        usedColor_ = countrySelectColor;
        break;
    default:
        usedColor_ = administrationColor;
        break;
    }
    if (Label* l = textLabel.get()) l->setText(text);
    // Zero stands for the default, so a caller cannot ask for no delay this way.
    fadeDelay_ = fadeDelay == 0 ? defaultFadeDelay : fadeDelay;
    fadeTime_ = fadeTime == 0 ? defaultFadeTime : fadeTime;
    timeToastDisplayed = Engine::realtimeSinceStartup();
    object().setLocalPosition(defaultLocalPos + glm::vec3(0, 1, 0) * yOffset);
    apply(usedColor_.a);
    NguiDialog::Show();
}

void Ngui_GenericToastMessage::frame() {
    auto elapsed = static_cast<float>(Engine::realtimeSinceStartup() - timeToastDisplayed);
    if (elapsed <= fadeDelay_) {
        apply(usedColor_.a);
        return;
    }
    // With a delay of 2 and a fade of 1, 2.5 seconds give t = 0.5 and half the alpha. A fade time
    // that is not positive skips the division and ends the toast at once.
    float t = fadeTime_ > 0 ? (elapsed - fadeDelay_) / fadeTime_ : 1;
    apply(usedColor_.a * (1 - std::clamp(t, 0.f, 1.f)));
    if (t >= 1) Hide();
}

void Ngui_GenericToastMessage::apply(float alpha) {
    alpha_ = alpha;
    if (Label* l = textLabel.get()) l->setColor({usedColor_.r, usedColor_.g, usedColor_.b, 1});
    // The whole toast fades, its plate with its text.
    if (auto* w = object().getComponent<Widget>()) w->setAlpha(alpha);
}

} // namespace zq
