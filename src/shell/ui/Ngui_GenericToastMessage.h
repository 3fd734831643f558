#pragma once
// The toast: one line of text that stays opaque for a moment and then fades, in real time. A new toast
// replaces the shown one at once. The scene's toast is the window manager's toastMessage; it never takes the
// dialog slot.
#include <glm/glm.hpp>
#include <string>

#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Label;
class Widget;

class Ngui_GenericToastMessage : public NguiDialog {
public:
    enum class ToastType { Info = 0, Warning = 1, Error = 2 };

    float defaultFadeDelay = 1; // seconds fully shown
    float defaultFadeTime = 3;  // seconds of fading
    glm::vec4 administrationColor{1, 0, 0, 1};
    glm::vec4 worldColor{1, 0, 0, 1};
    glm::vec4 fightColor{1, 0, 0, 1};
    glm::vec4 countrySelectColor{1, 0, 0, 1};

    // The toast's label; the scene sets it.
    Ref<Label> textLabel;

    // Times of 0 take the defaults; yOffset lifts the toast (units).
    static void Display(const std::string& text, ToastType toastType, float fadeDelay = 0, float fadeTime = 0,
                        float yOffset = 0);
    static void Display2(const std::string& text, ToastType toastType, float fadeDelay = 0, float fadeTime = 0,
                         float yOffset = 0) {
        Display(text, toastType, fadeDelay, fadeTime, yOffset);
    }

    float fadeDelay() const { return fadeDelay_; }
    float fadeTime() const { return fadeTime_; }
    glm::vec4 usedColor() const { return usedColor_; }
    // The alpha the toast is drawn with now.
    float currentAlpha() const { return alpha_; }

protected:
    void frame() override;

private:
    void Show(const std::string& text, float fadeDelay, float fadeTime, float yOffset);
    void apply(float alpha);

    bool inited = false;
    glm::vec3 defaultLocalPos{0};
    float fadeDelay_ = 1;
    float fadeTime_ = 3;
    double timeToastDisplayed = -999;
    glm::vec4 usedColor_{0, 0, 0, 1};
    float alpha_ = 0;
};

} // namespace zq
