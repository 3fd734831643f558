/*
 * Fetches the missions table, makes one button per mission and lays the buttons out again each
 * frame from the scroll offset y. The reply to the request in start() fills MissionManager's list,
 * builds the buttons and sets ready, which holds frame() back until then. A button knows its
 * mission only by its index in that list, so a change to the list's order or length needs a new
 * MakeButtons(). Choose() hands the mission to MissionEditInfo before it switches scenes.
 */
#include "devtools/MissionSelectControls.h"

#include <cmath>

#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "devtools/MissionEditInfo.h"
#include "platform/device/Display.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRoot.h"
#include "shell/input/TouchTracker.h"
#include "shell/start/SceneInfo.h"
#include "world/Mission.h"
#include "world/MissionManager.h"

namespace zq {

// The exponent grows from 1 to 2 as the drag leans sideways, which speeds the scrolling up. For dy
// = 10, dx = 0 gives 10, dx = 5 gives about 31.6, and dx = 10 or more gives 100. The power is
// taken of the absolute value, so the sign is put back at the end.
float MissionSelectControls::ScrollStep(float dx, float dy) {
    const float r = dy == 0 ? 0 : std::abs(dx / dy);
    const float step = std::pow(std::abs(dy), 1 + std::min(r, 1.f));
    return dy < 0 ? -step : step;
}

// With rows of 40 and a screen of 600, 30 missions give an upper bound of 40 + (1200 - 600) + 20 =
// 660. Five missions would give -340, so the bound is raised to 20; std::clamp needs its bounds in
// order.
float MissionSelectControls::ClampedScroll(float value, float rowHeight, int missions, float screenHeight) {
    // With fewer missions than fill the screen the lower bound holds: the list never runs past its start.
    const float upper =
        std::max(kTopMargin, rowHeight + (rowHeight * static_cast<float>(missions) - screenHeight) + kTopMargin);
    return std::clamp(value, kTopMargin, upper);
}

// The button takes the middle third of the screen. At a width of 900, rows of 40 and y = 20,
// button 1 starts at (300, 20) and button 2 at (300, 60).
Rect MissionSelectControls::ButtonRect(int number, glm::vec2 screen) const {
    const int width = static_cast<int>(screen.x);
    return Rect{static_cast<float>(width / 2 - width / 6), sizeY * static_cast<float>(number) - y,
                static_cast<float>(width / 3), sizeY};
}

std::string MissionSelectControls::Caption(const Mission& m) {
    return std::to_string(m.missionId) + " - " + m.characterName() + " - " + m.missionName();
}

void MissionSelectControls::start() {
    MissionManager::ClearMissionList();
    // The reply can arrive after this component has gone, so the callback tests the reference
    // first.
    Ref<MissionSelectControls> self(this);
    NetRequest::NetRequest_getMissions(
        [self](const std::string& res, const NetRequestException* exc, const std::any&) {
            if (self) self->ProcessNetResult_GetMissions(res, exc);
        },
        0);
    sizeY = Display::screenSize().y / kRowsPerScreen;
}

void MissionSelectControls::ProcessNetResult_GetMissions(const std::string& res, const NetRequestException* exc) {
    // Without a reply the stored table is listed and left as it is.
    MissionManager::ForceReinit(exc ? "" : res);
    if (!exc) Persistence::SaveMissions(Persistence::GetMissionsVersion(), res);
    // Set after a failed download too, so that the stored missions can still be scrolled and
    // chosen.
    ready = true;
    MakeButtons();
    SceneInfo::SceneReady();
}

void MissionSelectControls::MakeButtons() {
    buttons_.clear();
    if (!makeButton) return;
    const auto& missions = MissionManager::allMissionsIncludingUnsupported();
    // The size does not depend on the row number, so the first row's rectangle serves for all
    // buttons.
    const Rect first = ButtonRect(1, Display::screenSize());
    const glm::vec2 size = glm::vec2(first.w, first.h) / UiScale();
    for (size_t i = 0; i < missions.size(); ++i) {
        Ref<MissionSelectControls> self(this);
        const int index = static_cast<int>(i);
        buttons_.emplace_back(&makeButton(Caption(*missions[i]), size, [self, index] {
            if (self) self->Choose(index);
        }));
    }
}

// The result is always above zero, because callers divide by it.
float MissionSelectControls::UiScale() const {
    UiRoot* root = uiRoot.get();
    return root && root->scale() > 0 ? root->scale() : 1;
}

void MissionSelectControls::Choose(int index) {
    const auto& missions = MissionManager::allMissionsIncludingUnsupported();
    // The list is read afresh at the press, so the index is checked against its present length.
    if (index < 0 || index >= static_cast<int>(missions.size())) return;
    MissionEditInfo::mission = missions[static_cast<size_t>(index)];
    SceneInfo::GoToScene(SceneType::MissionEditor_Administration, true);
}

void MissionSelectControls::frame() {
    if (!ready) return;
    const auto& touches = TouchTracker::GetTrackedTouches();
    // Only the first tracked touch scrolls, and not while its phase is still Began.
    if (!touches.empty() && touches[0] && touches[0]->phase != TrackedTouchPhase::Began) {
        const glm::vec2 d = touches[0]->position - touches[0]->prevPosition;
        // Screen y grows upwards; the list's y grows as the content moves up, with the finger.
        y += ScrollStep(d.x, d.y);
    }
    y += Input::wheel() * -kWheelPixels;
    const glm::vec2 screen = Display::screenSize();
    // Clamped after both the drag and the wheel are added, so no overshoot builds up that would
    // have to be scrolled back.
    y = ClampedScroll(y, sizeY, static_cast<int>(MissionManager::allMissionsIncludingUnsupported().size()), screen.y);
    // Pixels from the top-left corner to the UI's own units, centred.
    const float scale = UiScale();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        Widget* b = buttons_[i].get();
        if (!b) continue;
        const Rect r = ButtonRect(static_cast<int>(i) + 1, screen);
        // Only whole rows are drawn: a row the screen's edge cuts would take taps beyond it.
        const bool onScreen = r.y >= 0 && r.y + r.h <= screen.y;
        if (b->object().activeSelf() != onScreen) b->object().setActive(onScreen);
        if (!onScreen) continue;
        // On a 900 x 600 screen, a row at (300, 20) sized 300 x 40 has its centre at (0, 260) from
        // the middle, y upwards; at scale 2 that is (0, 130) in UI units.
        const glm::vec2 centre{r.x + r.w / 2 - screen.x / 2, screen.y / 2 - (r.y + r.h / 2)};
        b->object().setLocalPosition({centre.x / scale, centre.y / scale, 0});
    }
}

} // namespace zq
