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
    Ref<Widget> widget_;
    Ref<UiRoot> widgetRoot_;
    Anchor anchors_[4];
    glm::vec3 restPosition_{0};
    bool inited_ = false;
};

} // namespace zq
