/*
 * Works out how far a widget must move to clear the display's cutouts and stay inside a widened
 * safe area. GetRequiredShiftVector drives it: screen rectangles become boxes in root units, and
 * each box is tested against the area first and the cutouts afterwards. The shift gathered so far
 * goes into the next test, so later obstacles meet the box where earlier ones put it. The geometry
 * functions keep no state of their own.
 */
#include "shell/ui/ScreenCutoutsHelper.h"

#include <cmath>

#include "platform/device/Display.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRoot.h"
#include "shell/ui/ShiftUIWidget.h"

namespace zq {

namespace {
Ref<ScreenCutoutsHelper> current;

glm::vec2 screen() {
    return glm::vec2(Display::screenSize());
}

UiBox moved(UiBox b, glm::vec2 by) {
    b.center += glm::vec3(by, 0);
    return b;
}

// Takes a candidate shift: each axis where it is larger.
void take(glm::vec2& s, glm::vec2 r) {
    // A candidate already contains the shift it started from, so it replaces the old value instead
    // of being added: s.x 10 and r.x 25 give 25, not 35.
    if (std::abs(r.x) > std::abs(s.x)) s.x = r.x;
    if (std::abs(r.y) > std::abs(s.y)) s.y = r.y;
}
} // namespace

void ScreenCutoutsHelper::onCreate() {
    if (current && current.get() != this) {
        // Destroys the whole object of a second instance, not just this component.
        object().destroy();
        return;
    }
    current = Ref<ScreenCutoutsHelper>(this);
    object().keepAcrossLoads();
}

ScreenCutoutsHelper* ScreenCutoutsHelper::instance() {
    return current.get();
}
Rect ScreenCutoutsHelper::screenSafeArea() {
    return Display::safeArea();
}
const std::vector<Rect>& ScreenCutoutsHelper::screenCutouts() {
    return Display::cutouts();
}

UiBox ScreenCutoutsHelper::ScreenRectToUiRootCoords(const Rect& rect, const UiRoot& root) {
    glm::vec2 s = screen();
    // The root's height is fixed and its width follows the screen's aspect. On a 2000 x 1000
    // screen with virtual height 500, u is 1000, and a rect at x 0 with width 200 gets centre x
    // -450 and half width 50, so it spans -500 to -400.
    float a = root.virtualHeight(), u = s.x / s.y * a;
    return {{u * ((rect.x + rect.w / 2) / s.x - 0.5f), a * ((rect.y + rect.h / 2) / s.y - 0.5f), 0},
            {u * rect.w / s.x / 2, a * rect.h / s.y / 2, 0}};
}

UiBox ScreenCutoutsHelper::BoxOf(const Widget& widget) {
    Rect r = widget.rect();
    return {{r.x + r.w / 2, r.y + r.h / 2, 0}, {r.w / 2, r.h / 2, 0}};
}

// Inverse of ScreenRectToUiRootCoords: with the same screen, centre x -450 and half width 50 give
// back x 0 and width 200.
Rect ScreenCutoutsHelper::Testing_GetScreenCoordsRectOfWidget(const UiBox& box, const UiRoot& root) {
    glm::vec2 s = screen();
    float a = root.virtualHeight(), u = s.x / s.y * a;
    glm::vec3 c = box.center, e = box.extents;
    return {((c.x - e.x) / u + 0.5f) * s.x, ((c.y - e.y) / a + 0.5f) * s.y, 2 * e.x / u * s.x, 2 * e.y / a * s.y};
}

Rect ScreenCutoutsHelper::GetScreenCoordsRectOfWidget(const Widget& widget) {
    const UiRoot* root = widget.root();
    if (!root) return {0, 0, 0, 0};
    return Testing_GetScreenCoordsRectOfWidget(BoxOf(widget), *root);
}

bool ScreenCutoutsHelper::BoundsIntersectOnScreen(UiBox a, UiBox b) {
    // With both centres at z 0 the third axis cannot separate the boxes, so depth plays no part.
    a.center.z = b.center.z = 0;
    for (int i = 0; i < 3; ++i)
        if (std::abs(a.center[i] - b.center[i]) > a.extents[i] + b.extents[i]) return false;
    return true;
}

Rect ScreenCutoutsHelper::GetAlteredSafeAreaRect() {
    Rect sa = screenSafeArea();
    glm::vec2 s = screen();
    float h = kAlteredHorizontal, v = kAlteredVertical;
    // On a 2000 wide screen a safe area from 100 to 1900 becomes x 50, width 1900: half of each
    // side margin is opened up.
    return {sa.x * (1 - h), sa.y * (1 - v), sa.w * (1 - h) + s.x * h, sa.h * (1 - v) + s.y * v};
}

glm::vec2 ScreenCutoutsHelper::GetMinimalRequiredShift_SafeArea(glm::vec2 preShift, const UiBox& area, UiBox b,
                                                                bool canShiftHorizontally, bool canShiftVertically) {
    // Only the edge on the box's own side of the screen centre is checked, and the box only moves
    // inward. With the area's left edge at -475, a box centred at -450 with its left edge at -500
    // moves by 25. A box wider than the area is therefore fitted on one side only.
    b = moved(b, preShift);
    float sx = 0, sy = 0;
    if (canShiftHorizontally)
        sx = b.center.x < 0 ? std::max(0.f, area.left() - b.left()) : std::min(0.f, area.right() - b.right());
    b = moved(b, {sx, 0});
    if (canShiftVertically)
        sy = b.center.y < 0 ? std::max(0.f, area.bottom() - b.bottom()) : std::min(0.f, area.top() - b.top());
    return preShift + glm::vec2(sx, sy);
}

glm::vec2 ScreenCutoutsHelper::GetMinimalRequiredShift(glm::vec2 preShift, const UiBox& o, UiBox b,
                                                       bool canShiftHorizontally, bool canShiftVertically) {
    // The box escapes towards the screen centre: for a cutout from -500 to -400, a box centred at
    // -430 with its left edge at -480 moves right by 80.
    b = moved(b, preShift);
    if (!BoundsIntersectOnScreen(o, b)) return preShift;
    float sx = 0, sy = 0;
    if (canShiftHorizontally)
        sx = b.center.x < 0 ? std::max(0.f, o.right() - b.left()) : std::min(0.f, o.left() - b.right());
    b = moved(b, {sx, 0});
    if (!BoundsIntersectOnScreen(o, b)) return preShift + glm::vec2(sx, 0);
    if (canShiftVertically)
        sy = b.center.y < 0 ? std::max(0.f, o.top() - b.bottom()) : std::min(0.f, o.bottom() - b.top());
    return preShift + glm::vec2(sx, sy);
}

glm::vec2 ScreenCutoutsHelper::GetRequiredShiftVector(const ShiftUIWidget& w) {
    glm::vec2 s{0};
    const UiRoot* root = w.widgetRoot();
    const Widget* widget = w.widget();
    if (!root || !widget) return s;
    bool h = w.shiftHorizontally, v = w.shiftVertically;
    UiBox area = ScreenRectToUiRootCoords(GetAlteredSafeAreaRect(), *root);
    UiBox box = BoxOf(*widget);
    take(s, GetMinimalRequiredShift_SafeArea(s, area, box, h, v));
    for (const Ref<Widget>& child : w.childWidgetsToTakeIntoAccount)
        if (const Widget* c = child.get()) take(s, GetMinimalRequiredShift_SafeArea(s, area, BoxOf(*c), h, v));
    for (const Rect& cutout : screenCutouts()) {
        take(s, GetMinimalRequiredShift(s, ScreenRectToUiRootCoords(cutout, *root), box, h, v));
        for (const Ref<Widget>& child : w.childWidgetsToTakeIntoAccount) {
            const Widget* c = child.get();
            // A child may hang under another root, so the cutout is converted with the child's
            // own; a child without a root is skipped here.
            const UiRoot* childRoot = c ? c->root() : nullptr;
            if (childRoot)
                take(s, GetMinimalRequiredShift(s, ScreenRectToUiRootCoords(cutout, *childRoot), BoxOf(*c), h, v));
        }
    }
    return s;
}

} // namespace zq
