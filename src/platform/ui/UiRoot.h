#pragma once
// The top of a UI tree: a widget of fixed virtual height whose width follows the screen's aspect, scaled so that
// it fills the screen. Its object stays at the origin with unit scale.
#include "platform/ui/Widget.h"

namespace zq {

class UiRoot : public Widget {
public:
    static constexpr float kDefaultHeight = 720;

    float virtualHeight() const { return virtualHeight_; }
    void setVirtualHeight(float h);
    // Pixels per virtual unit.
    float scale() const;
    glm::vec2 screenSize() const;
    // The screen's safe area in root units.
    Rect safeRect() const;

    // Screen pixels (origin bottom left) and root units.
    glm::vec2 screenToUi(glm::vec2 pixels) const;
    glm::vec2 uiToScreen(glm::vec2 ui) const;

    // Follows the screen size; called every frame and late frame, and by anyone who needs it at once.
    void refreshSize();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void frame() override;
    void lateFrame() override;

private:
    float virtualHeight_ = kDefaultHeight;
};

} // namespace zq
