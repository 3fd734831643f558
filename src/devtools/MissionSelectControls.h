#pragma once
// The mission editor's list scene: downloads the current missions table and lists every mission as a button;
// pressing one makes it the edited mission and opens the editor. The list scrolls by drags and the wheel.
// Geometry is in screen pixels from the top-left corner.
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Widget.h"

namespace zq {

class Mission;
class NetRequestException;
class UiRoot;

class MissionSelectControls : public Component {
public:
    static constexpr float kTopMargin = 20;
    static constexpr float kRowsPerScreen = 15;
    static constexpr float kWheelPixels = 300;

    float y = kTopMargin;
    float sizeY = 30;
    bool ready = false;
    // The UI the buttons stand in (set by the scene).
    Ref<UiRoot> uiRoot;
    // One button per mission, made by the scene: its caption, its size in the UI's units and what pressing it does.
    std::function<Widget&(const std::string& caption, glm::vec2 size, std::function<void()> onPress)> makeButton;

    // The list moves by a touch's movement since the last frame (dx, dy in pixels, dy growing downwards).
    static float ScrollStep(float dx, float dy);
    // Keeps y within the list: never above the first row, never past the last.
    static float ClampedScroll(float y, float sizeY, int missions, float screenHeight);
    // The button of the mission numbered from 1, in pixels from the top-left corner.
    Rect ButtonRect(int number, glm::vec2 screen) const;
    static std::string Caption(const Mission& mission);
    void Choose(int index);
    const std::vector<Ref<Widget>>& buttons() const { return buttons_; }

protected:
    void start() override;
    void frame() override;

private:
    void ProcessNetResult_GetMissions(const std::string& res, const NetRequestException* exc);
    void MakeButtons();
    // Pixels per unit of the UI the buttons stand in.
    float UiScale() const;
    std::vector<Ref<Widget>> buttons_;
};

} // namespace zq
