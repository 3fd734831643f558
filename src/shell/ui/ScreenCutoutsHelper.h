#pragma once
// The display's safe area and cutouts in a UI root's units, and the least shift that takes a widget out of a
// cutout or into the safe area. Boxes are centres and half sizes in root units (origin at the screen's centre).
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/scene/Component.h"

namespace zq {

class UiRoot;
class Widget;
class ShiftUIWidget;

struct UiBox {
    glm::vec3 center{0};
    glm::vec3 extents{0}; // half sizes
    float left() const { return center.x - extents.x; }
    float right() const { return center.x + extents.x; }
    float bottom() const { return center.y - extents.y; }
    float top() const { return center.y + extents.y; }
};

// Lives for the whole run; a second one removes itself.
class ScreenCutoutsHelper : public Component {
public:
    // Share of the way from the safe area to the whole screen that widgets may use: half sideways, 60% up and down.
    static constexpr float kAlteredHorizontal = 0.5f;
    static constexpr float kAlteredVertical = 0.6f;

    static ScreenCutoutsHelper* instance();
    static Rect screenSafeArea();
    static const std::vector<Rect>& screenCutouts();

    static UiBox ScreenRectToUiRootCoords(const Rect& rect, const UiRoot& root);
    static Rect GetScreenCoordsRectOfWidget(const Widget& widget);
    static Rect Testing_GetScreenCoordsRectOfWidget(const UiBox& box, const UiRoot& root);
    // Touching edges count as overlap.
    static bool BoundsIntersectOnScreen(UiBox a, UiBox b);
    static Rect GetAlteredSafeAreaRect();
    static glm::vec2 GetMinimalRequiredShift_SafeArea(glm::vec2 preShift, const UiBox& alteredSafeArea, UiBox toShift,
                                                      bool canShiftHorizontally, bool canShiftVertically);
    static glm::vec2 GetMinimalRequiredShift(glm::vec2 preShift, const UiBox& obstruction, UiBox toShift,
                                             bool canShiftHorizontally, bool canShiftVertically);
    static glm::vec2 GetRequiredShiftVector(const ShiftUIWidget& widgetToShift);
    // A widget's box in its root's units.
    static UiBox BoxOf(const Widget& widget);

protected:
    void onCreate() override;
};

} // namespace zq
