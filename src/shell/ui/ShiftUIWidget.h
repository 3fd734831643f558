#pragma once
// Moves a widget (with the children it names) out of the display's cutouts and into the safe area, by the least
// shift. Each shift starts from the place found at set-up, so repeated shifts do not add up.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Widget.h"

namespace zq {

class UiRoot;

class ShiftUIWidget : public Component {
public:
    bool shiftHorizontally = true;
    bool shiftVertically = false;
    std::vector<Ref<Widget>> childWidgetsToTakeIntoAccount;

    // Shifts below this squared length are none.
    static constexpr float kNoShiftSq = 9.9999994e-11f;

    void Shift();
    Widget* widget() const { return widget_.get(); }
    UiRoot* widgetRoot() const { return widgetRoot_.get(); }

protected:
    void onCreate() override { Init(); }
    void start() override { Shift(); }

private:
    void Init();
    // An anchor moved by a shift, on whole units.
    static Anchor ShiftAnchor(const Anchor& anchor, float relative, int absolute, float by);

    Ref<Widget> widget_;
    Ref<UiRoot> widgetRoot_;
    // The anchors as found at set-up.
    float lAnchorRelative = 0, rAnchorRelative = 0, bAnchorRelative = 0, tAnchorRelative = 0;
    int lAnchorAbsolute = 0, rAnchorAbsolute = 0, bAnchorAbsolute = 0, tAnchorAbsolute = 0;
    // Where an unanchored widget stood at set-up, so that its shifts do not add up either.
    glm::vec3 restPosition_{0};
    bool inited = false;
};

} // namespace zq
