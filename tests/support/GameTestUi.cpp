// The driver's view of the UI: finding widgets, acting on them, and the screen checks of the tour.
#include "support/GameTest.h"

#include <fmt/format.h>

#include "platform/device/Display.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/FollowTarget.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/Widget.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq::test {
namespace {

std::string describe(glm::vec2 p) {
    return fmt::format("({:.0f}, {:.0f})", p.x, p.y);
}

bool onScreen(glm::vec2 p) {
    glm::vec2 size = Display::screenSize();
    return p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y;
}

} // namespace

Widget* GameTest::widget(const std::string& path) {
    Widget* w = Ui::find(path);
    if (!w) ADD_FAILURE() << "no widget " << path << " on screen";
    return w;
}

bool GameTest::isShown(const std::string& path) {
    Widget* w = Ui::find(path);
    return w && Ui::isVisible(*w);
}

void GameTest::tap(const std::string& path) {
    waitForCoverToOpen();
    if (Widget* w = widget(path)) tap(*w, path);
}

void GameTest::tap(const Widget& w, const std::string& what) {
    waitForCoverToOpen();
    if (!Ui::isVisible(w)) {
        ADD_FAILURE() << what << " is hidden";
        return;
    }
    glm::vec2 c = w.screenRect().center();
    if (!onScreen(c)) {
        ADD_FAILURE() << what << " is off screen at " << describe(c);
        return;
    }
    if (!Ui::isReachable(w)) {
        Widget* top = Ui::hitTest(c);
        ADD_FAILURE() << what << " is covered by " << (top ? top->object().name() : std::string("nothing"));
        return;
    }
    tapAt(c);
}

std::string GameTest::visibleText(const std::string& path) {
    SceneObject* o = Ui::findObject(path);
    if (!o) {
        ADD_FAILURE() << "no object " << path << " on screen";
        return "";
    }
    return Ui::visibleText(*o);
}

std::optional<glm::vec2> GameTest::seenAt(const SceneObject& object) {
    waitForCoverToOpen();
    Camera* camera = Camera::main();
    if (!camera) {
        ADD_FAILURE() << "no camera shows " << object.name();
        return std::nullopt;
    }
    glm::vec3 p = camera->worldToScreenPoint(object.position());
    if (p.z <= 0) {
        ADD_FAILURE() << object.name() << " is behind the camera";
        return std::nullopt;
    }
    glm::vec2 s(p);
    if (!onScreen(s)) {
        ADD_FAILURE() << object.name() << " is off screen at " << describe(s);
        return std::nullopt;
    }
    if (Widget* top = Ui::hitTest(s)) {
        ADD_FAILURE() << object.name() << " is under the UI's " << top->object().name();
        return std::nullopt;
    }
    return s;
}

void GameTest::tapObject(const SceneObject& object) {
    if (auto at = seenAt(object)) tapAt(*at);
}

void GameTest::checkScreen(const std::string& screenName) {
    const std::string where = screenName + ": ";
    glm::vec2 screen = Display::screenSize();
    float screenArea = screen.x * screen.y;
    for (Label* label : Engine::findObjectsOfType<Label>()) {
        if (!Ui::isVisible(*label)) continue;
        if (label->missingGlyphs())
            ADD_FAILURE() << where << "label " << label->object().name() << " lacks glyphs for \""
                          << label->visibleText() << "\"";
        if (label->overflows())
            ADD_FAILURE() << where << "the text of " << label->object().name() << " overflows its box: \""
                          << label->visibleText() << "\"";
    }
    for (Sprite* sprite : Engine::findObjectsOfType<Sprite>()) {
        if (!Ui::isVisible(*sprite) || sprite->spriteName().empty()) continue;
        if (!sprite->spriteFound())
            ADD_FAILURE() << where << sprite->object().name() << " shows the missing sprite " << sprite->spriteName();
    }
    // A modal layer (a dialog's or a window's shade) over everything: what lies under it is meant to be out of
    // reach. It is the widget hit at a corner of the screen when it fills nearly all of it.
    bool modalLayer = false;
    for (glm::vec2 corner : {glm::vec2(2, 2), glm::vec2(screen.x - 2, 2), glm::vec2(2, screen.y - 2),
                             glm::vec2(screen.x - 2, screen.y - 2)})
        if (Widget* top = Ui::hitTest(corner)) {
            Rect r = top->screenRect().intersect({0, 0, screen.x, screen.y});
            modalLayer |= r.w * r.h >= 0.9f * screenArea;
        }
    for (Button* button : Engine::findObjectsOfType<Button>()) {
        auto* w = button->object().getComponent<Widget>();
        if (!w || !Ui::isVisible(*w)) continue;
        // An overlay over a 3D object goes where the object is, under the HUD or off the edge.
        if (button->object().getComponentInParent<FollowTarget>()) continue;
        glm::vec2 c = w->screenRect().center();
        if (!onScreen(c)) {
            ADD_FAILURE() << where << "button " << button->object().name() << " is off screen at " << describe(c);
            continue;
        }
        if (Ui::isReachable(*w)) continue;
        // A card whose middle is scrolled out of its row comes in by the row's drag, wheel or chevron.
        if (button->object().getComponentInParent<ScrollView>()) {
            bool middleCut = false;
            const glm::vec2 middle = w->hitRect().center();
            UiLayout::walk(w->root()->object(), [&](const UiLayout::Visit& v) {
                if (v.widget == w && v.clipped && !v.clip.contains(middle)) middleCut = true;
            });
            if (middleCut) continue;
        }
        // A control that gives way to what lies beneath it (dimmed, and taking no taps) waits to come back.
        constexpr float kGivenWay = 0.25f;
        if (!w->raycastTarget() && w->finalAlpha() <= kGivenWay) continue;
        Widget* top = Ui::hitTest(c);
        // A node's menu or callout that follows it may stand over the HUD for as long as the node is selected.
        if (top && top->object().getComponentInParent<FollowTarget>()) continue;
        // A shown window stands over whatever lies under it (the HUD, the tutorials' messages) until it closes.
        if (top && top->object().getComponentInParent<NguiWindow>() &&
            !button->object().getComponentInParent<NguiWindow>())
            continue;
        Rect r = top ? top->screenRect().intersect({0, 0, screen.x, screen.y}) : Rect{};
        bool shade = top && r.w * r.h >= 0.9f * screenArea; // a modal layer over everything
        if (!shade && !modalLayer)
            ADD_FAILURE() << where << "button " << button->object().name() << " is covered by "
                          << (top ? top->object().name() : std::string("nothing"));
    }
    for (const std::string& warning : warnings_)
        ADD_FAILURE() << where << "warning logged: " << warning;
    warnings_.clear();
}

} // namespace zq::test
