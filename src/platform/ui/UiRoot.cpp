#include "platform/ui/UiRoot.h"

#include "platform/device/Display.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiLayout.h"

namespace zq {

namespace {
// The size assumed before any screen is known (no window, no test screen).
constexpr glm::vec2 kFallbackScreen{1280, 720};
} // namespace

void UiRoot::setVirtualHeight(float h) {
    virtualHeight_ = std::max(1.f, h);
    refreshSize();
}

glm::vec2 UiRoot::screenSize() const {
    glm::vec2 s = Display::screenSize();
    return (s.x > 0 && s.y > 0) ? s : kFallbackScreen;
}

float UiRoot::scale() const {
    return screenSize().y / virtualHeight_;
}

glm::vec2 UiRoot::screenToUi(glm::vec2 pixels) const {
    return (pixels - screenSize() * 0.5f) / scale();
}
glm::vec2 UiRoot::uiToScreen(glm::vec2 ui) const {
    return ui * scale() + screenSize() * 0.5f;
}

Rect UiRoot::safeRect() const {
    Rect safe = Display::safeArea();
    if (safe.empty()) return rect();
    glm::vec2 a = screenToUi(safe.min()), b = screenToUi(safe.max());
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

void UiRoot::refreshSize() {
    glm::vec2 s = screenSize();
    setPivot({0.5f, 0.5f});
    setSize({virtualHeight_ * s.x / s.y, virtualHeight_});
}

void UiRoot::onCreate() {
    refreshSize();
    // The UI paints the canvas of every drawn frame, once the first root exists.
    static bool painting = false;
    if (!painting) {
        painting = true;
        Renderer::paintCanvas().connectForever([](Canvas& canvas) { Ui::draw(canvas); });
    }
}

void UiRoot::onEnable() {
    Widget::onEnable();
    Ui::addRoot(this);
}

void UiRoot::onDisable() {
    Ui::removeRoot(this);
}

void UiRoot::frame() {
    refreshSize();
    // The first root dispatches for all of them, so that the topmost of every root takes the pointer.
    auto roots = Ui::roots();
    if (!roots.empty() && roots.front() == this) Ui::processInput();
}

void UiRoot::lateFrame() {
    refreshSize();
    UiLayout::layout(*this);
}

} // namespace zq
