/*
 * Turns the screen's diagonal in inches into a virtual height for the UI roots, then refits what
 * depends on that height. Both adapters interpolate a wanted size over a range of diagonals,
 * divide it by the aspect ratio, clamp the result and give it to the roots before laying them out.
 * Each runs a routine that polls the screen and rescales after a change. The quads are fitted from
 * their root's height, so they come after the roots. The panel reset at the end works on its own.
 */
#include "shell/ui/Ngui_AdjustRootToScreenSize_New.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Display.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRoot.h"
#include "shell/start/SceneTransitionEffect.h"
#include "shell/ui/ShiftUIWidget.h"

namespace zq {

namespace {

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// Rounds up before clamping, so a fraction never makes the UI lower than asked: 781.9 gives 782.
// Bounds lose their fraction when returned.
int limited(float h, glm::vec2 bounds) {
    int v = static_cast<int>(std::ceil(h));
    if (v < bounds.x) return static_cast<int>(bounds.x);
    if (v > bounds.y) return static_cast<int>(bounds.y);
    return v;
}

// Divides by dpi, so callers must rule out zero first.
float diagonalInches(glm::ivec2 s, float dpi) {
    auto sq = static_cast<int64_t>(s.x) * s.x + static_cast<int64_t>(s.y) * s.y;
    return static_cast<float>(std::sqrt(static_cast<double>(sq))) / dpi;
}

// Exact comparison is enough here, since the values are compared with stored copies and not with
// computed ones.
bool same(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::vector<UiRoot*> rootsOfScene() {
    return Engine::findObjectsOfType<UiRoot>(true);
}

} // namespace

int Ngui_AdjustRootToScreenSize_New::Rescale(float screenWidth, float screenHeight) {
    const ScreensSettings& s = GetRelevantScreensSettings();
    // An unknown dpi falls back to the middle of the control range, which gives t = 0.5.
    float d = s.useExplicitInches   ? s.explicitInches
              : Display::dpi() <= 0 ? (s.controlInches.x + s.controlInches.y) / 2
                                    : diagonalInches(Display::screenSize(), Display::dpi());
    float t = clamp01((d - s.controlInches.x) / (s.controlInches.y - s.controlInches.x));
    // With the default settings, 8 inches at 1920x1080 gives t = 0.5, a width of 1390 and a height
    // of 1390 / 1.778, rounded up to 782. 5 inches at 2400x1080 gives 1232 / 2.222, or 555, which
    // the lower bound raises to 740.
    float w0 = std::nearbyint(s.controlWidth.x + (s.controlWidth.y - s.controlWidth.x) * t);
    int h = limited(w0 / (screenWidth / screenHeight), s.actuallySetHeightBounds);
    for (UiRoot* root : rootsOfScene()) {
        if (layerMask_3DUI & (1u << root->object().layer())) continue;
        root->setVirtualHeight(static_cast<float>(h));
        root->refreshSize();
        UiLayout::layout(*root);
        std::vector<ShiftUIWidget*> shifts;
        root->object().getComponentsInChildren(shifts, true);
        for (ShiftUIWidget* shift : shifts)
            shift->Shift();
    }
    // Quads read the virtual height of their root, so they wait until the loop has set it on the
    // roots.
    for (ngui_RescaleQuadToFillUI* quad : Engine::findObjectsOfType<ngui_RescaleQuadToFillUI>(true))
        quad->Rescale();
    return h;
}

void Ngui_AdjustRootToScreenSize_New::start() {
    glm::ivec2 s = Display::screenSize();
    Rescale(static_cast<float>(s.x), static_cast<float>(s.y));
    startRoutine(Watch());
}

bool Ngui_AdjustRootToScreenSize_New::ScreenChanged() const {
    const auto& cutouts = Display::cutouts();
    if (cutouts.size() != prevScreenCutouts.size()) return true;
    // Cutouts are compared by position in the list, so a mere change of order also counts as a
    // change. The size check above keeps the index valid.
    for (size_t i = 0; i < cutouts.size(); ++i)
        if (!same(cutouts[i], prevScreenCutouts[i])) return true;
    return Display::screenSize() != prevScreenSize || !same(Display::safeArea(), prevScreenSafeArea);
}

Routine Ngui_AdjustRootToScreenSize_New::Watch() {
    for (;;) {
        // The stored size starts at zero, so the first look normally finds a change and fills the
        // stored values.
        if (ScreenChanged()) {
            prevScreenSize = Display::screenSize();
            prevScreenSafeArea = Display::safeArea();
            prevScreenCutouts = Display::cutouts();
            Rescale(static_cast<float>(prevScreenSize.x), static_cast<float>(prevScreenSize.y));
        }
        co_await Wait::realSeconds(checkDelay);
    }
}

void Ngui_AdjustRootToScreenSize::Rescale() {
    sarea = Display::safeArea();
    float dpi = Display::dpi();
    if (dpi <= 0) return;
    glm::ivec2 size = Display::screenSize();
    auto W = static_cast<float>(size.x), H = static_cast<float>(size.y);
    float t = clamp01((diagonalInches(size, dpi) - controlInches.x) / (controlInches.y - controlInches.x));
    // The interpolated value is divided by the aspect ratio, so it acts as a width: 7.5 inches at
    // 2000x1000 gives 1050 / 2 = 525, raised to 540 by the default bound, and u becomes 1080.
    float h0 = std::nearbyint(controlHeight.x + (controlHeight.y - controlHeight.x) * t);
    int h = limited(h0 / (W / H), actuallySetHeightBounds);
    float u = std::nearbyint(W / H * static_cast<float>(h));
    auto hf = static_cast<float>(h);
    for (UiRoot* root : rootsOfScene()) {
        root->setVirtualHeight(hf);
        root->refreshSize();
        // The panels that stand for the whole screen keep inside the safe area.
        for (SceneObject* child : root->object().children()) {
            auto* panel = child->getComponent<Panel>();
            if (!panel) continue;
            panel->setClipMode(Panel::ClipMode::ConstrainButDontClip);
            panel->setClipRegion({0, 0, u * sarea.w / W, hf * sarea.h / H});
            // The offset is the distance from the screen's centre to the safe area's centre, in UI
            // units; y is flipped because it is subtracted from 0.5. With W = 2000 and u = 1000, a
            // safe area at x = 100 and 1900 wide gives a region 950 wide, moved by 25.
            panel->setClipOffset({u * ((sarea.x + sarea.w / 2) / W - 0.5f), hf * (0.5f - (sarea.y + sarea.h / 2) / H)});
        }
        UiLayout::layout(*root);
        std::vector<SceneTransitionEffect*> covers;
        root->object().getComponentsInChildren(covers, true);
        for (SceneTransitionEffect* cover : covers)
            cover->Rescale();
    }
}

void Ngui_AdjustRootToScreenSize::start() {
    startRoutine(Watch());
}

// The second pass reads the screen and its safe area afresh, so values that settle within those
// frames are still taken up.
Routine Ngui_AdjustRootToScreenSize::DemandRescale() {
    Rescale();
    co_await Wait::frames(kSecondRescaleFrames);
    Rescale();
}

Routine Ngui_AdjustRootToScreenSize::Watch() {
    startRoutine(DemandRescale());
    auto orientation = [] {
        glm::ivec2 s = Display::screenSize();
        return s.y > s.x ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
    };
    screenOrientation = orientation();
    for (;;) {
        co_await Wait::seconds(wfs);
        if (orientation() != screenOrientation) {
            screenOrientation = orientation();
            // Runs as a routine of its own, so its wait does not hold up the polling. A square
            // screen counts as landscape.
            startRoutine(DemandRescale());
        }
    }
}

void ngui_RescaleQuadToFillUI::Rescale() {
    UiRoot* root = ngui2DRoot.get();
    if (!root) return;
    glm::vec2 s = root->screenSize();
    float a = root->virtualHeight(), u = s.x / s.y * a;
    float w = u, h = a;
    // The longer side of the UI is filled and the other follows from the ratio: 1600 by 800 with a
    // ratio of 0.75 gives a quad 1600 by 1200.
    if (keepRatio) {
        if (a < u)
            h = u * heightToWidthRatio;
        else
            w = a / heightToWidthRatio;
    }
    glm::vec3 p = object().localPosition();
    // Bottom alignment lifts the centre by half the excess height: h = 1200 and a = 800 give 200,
    // so the lower edges meet before the offset and multiplier apply.
    float y = align == Align::Bottom ? h / 2 - a / 2 + screenRelativeOffset.y * a : screenRelativeOffset.y * a;
    object().setLocalPosition({u * screenRelativeOffset.x, y, p.z});
    object().setLocalScale({w * additionalWidthHeightMultiplier.x, h * additionalWidthHeightMultiplier.y, 1});
}

void ngui_ResetPanelClippingOnStart::start() {
    startRoutine(Reset());
}

Routine ngui_ResetPanelClippingOnStart::Reset() {
    Ref<Panel> ref = targetPanel;
    Panel* panel = ref.get();
    if (!panel) co_return;
    Panel::ClipMode mode = panel->clipMode();
    // Picks a mode that differs from the current one in either case, as setting the same mode
    // would be no change.
    panel->setClipMode(mode == Panel::ClipMode::TextureMask ? Panel::ClipMode::SoftClip : Panel::ClipMode::TextureMask);
    co_await Wait::endOfFrame();
    co_await Wait::endOfFrame();
    // The reference is resolved again because the panel may have gone during the two waits.
    if (Panel* p = ref.get()) p->setClipMode(mode);
}

} // namespace zq
