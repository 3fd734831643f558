/*
 * Runs an orbit camera: a rig object stands at the pivot and carries the rotation, and the main
 * camera sits at (0, 0, -zoom) in local space. Touches, keys, Reset() and the SetTarget methods
 * write only the targets. fixedStep() eases a fixed-rate state toward them, and frame() shows a
 * blend of the last two states, so the picture stays smooth between steps. FrameNetwork() works
 * out a pivot and a distance that fit the nodes into the clear part of the screen.
 * AutoRotatingCamera drives the same targets with steadily growing angles. onCreate() has to come
 * first, as it fills both states and the private zoom limits.
 */
#include "shell/input/CameraManipulation_final01.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "core/util/BuildSettings.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/device/Display.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widget.h"
#include "shell/input/TouchTracker.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

// Pitch is applied first, then yaw about the world's up axis, so the view never rolls. A positive
// pitch looks down: 90 degrees turns forward into (0, -1, 0).
glm::quat OrbitRotation(float pitchDegrees, float yawDegrees) {
    return glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
}

namespace {

glm::vec2 screen() {
    return glm::vec2(Display::screenSize());
}

// With the PC controls a mouse button arrives as a touch with a finger id of its own, which is how
// TakeInput() tells the buttons apart.
bool unusedWithId(const TrackedTouch& t, int id) {
    return t.use == TrackedTouchUse::Unused && t.fingerId == id;
}

} // namespace

void CameraManipulation_final01::onCreate() {
    SceneObject& rig = object();
    if (Camera* main = Camera::main()) mainCameraTransform = main->objectRef();
    targetPos = rig.position();
    glm::vec3 f = rig.rotation() * glm::vec3(0, 0, 1);
    // Reads the angles back from the forward axis, the reverse of OrbitRotation: (0, -0.5, 0.866)
    // gives a pitch of 30 and a yaw of 0. The clamp keeps rounding from making asin return NaN.
    targetRotX = glm::degrees(std::asin(std::clamp(-f.y, -1.f, 1.f)));
    targetRotY = glm::degrees(std::atan2(f.x, f.z));
    targetPosSetManually = targetRotSetManually = targetZoomSetManually = false;
    // Both states start at the present pose, so the first frames have nothing to blend from
    // elsewhere.
    fixedUpdatePos = prevFixedUpdatePos = rig.position();
    fixedUpdateRot = prevFixedUpdateRot = rig.rotation();
    glm::vec3 local = mainCameraTransform ? mainCameraTransform->localPosition() : glm::vec3(0);
    fixedUpdateLocPos = prevFixedUpdateLocPos = local;
    // A working copy: framing and RecalcMaxIngameCamZoom() change its upper end, with zoomLimits.y
    // as the least value they give it.
    zoomLimitsPrivate_ = zoomLimits;
    targetZoom = glm::length(local);
}

void CameraManipulation_final01::SetTargetRot(float rotX, float rotY) {
    targetRotY = rotY;
    targetRotX = rotX;
    // Makes fixedStep() use the smoothing for targets set by code, until the user turns the view
    // by hand. The pitch isn't limited here; TakeInput() brings it within verticalRotLimits
    // whenever it runs.
    targetRotSetManually = true;
}

// The value is taken unclamped; the zoom limits apply at the next wheel or pinch movement.
void CameraManipulation_final01::SetTargetZoom(float zoom) {
    targetZoom = zoom;
    targetZoomSetManually = true;
}

void CameraManipulation_final01::Reset() {
    glm::vec3 lo = NetNodeManager::minNetNodesAABBCorner, hi = NetNodeManager::maxNetNodesAABBCorner;
    float cx = (lo.x + hi.x) / 2;
    // Corners that aren't finite give no centre, so the origin serves as the pivot and the zoom
    // limit stays as it was.
    if (!std::isfinite(cx)) {
        targetPos = glm::vec3(0);
    } else {
        targetPos = {cx, 0, (lo.z + hi.z) / 2};
        RecalcMaxIngameCamZoom();
    }
    targetPosSetManually = targetRotSetManually = targetZoomSetManually = true;
    // Has to be set before FrameNetwork(), which frames the nodes for the target angles. The yaw
    // is left as it is.
    targetRotX = verticalRotLimits.y;
    if (networkFrame && FrameNetwork()) return;
    targetZoom = zoomLimitsPrivate_.x + (zoomLimitsPrivate_.y - zoomLimitsPrivate_.x) * kResetZoomShare;
}

// Through a long lens the view is nearly parallel, so a few rounds of centring the nodes in the clear part of the
// screen and scaling the distance by how much they overfill it settle on the framing.
bool CameraManipulation_final01::FrameNetwork() {
    constexpr int kRounds = 8;
    const NetworkFrame& frame = *networkFrame;
    Camera* main = Camera::main();
    const glm::vec2 size = screen();
    // Each early return leaves the members untouched, so Reset() can fall back to its fixed share
    // of the zoom range.
    if (!main || size.x <= 0 || size.y <= 0 || NetNodeManager::allNodes.empty()) return false;
    // Half the view's height and width at a depth of 1. At 60 degrees and 16:9 they are about
    // 0.577 and 1.026.
    const float tanV = std::tan(glm::radians(main->fieldOfView()) / 2), tanH = tanV * size.x / size.y;
    // The margins are shares of the screen's height, while the view runs from -1 to 1, hence the
    // factor 2. On 1600 x 800 a side margin of 0.1 becomes 0.1 of the view's units, and the clear
    // part runs from -0.9 to 0.9.
    const float sides = 2 * frame.sides * size.y / size.x;
    const glm::vec2 low{-1 + sides, -1 + 2 * frame.bottom}, high{1 - sides, 1 - 2 * frame.top};
    const glm::quat turn = OrbitRotation(targetRotX, targetRotY);
    const glm::vec3 right = turn * glm::vec3(1, 0, 0), up = turn * glm::vec3(0, 1, 0),
                    ahead = turn * glm::vec3(0, 0, 1);
    glm::vec3 ground{ahead.x, 0, ahead.z};
    // Margins that leave no clear part can't be framed into, and a view straight down has no level
    // forward to move the pivot along.
    if (high.x <= low.x || high.y <= low.y || glm::length(ground) < 1e-3f) return false;
    ground = glm::normalize(ground);
    // Moving the pivot along the ground raises the nodes on the screen by this much per unit.
    const float rise = glm::dot(ground, up);
    // The rise is the sine of the pitch. In a level view, or one from below, moving along the
    // ground doesn't lift the nodes on the screen, and place() divides by this value.
    if (rise <= 1e-3f) return false;

    // A node's centre and half its size on the screen, in the view's units.
    struct Seen {
        glm::vec2 at, reach;
    };
    std::vector<Seen> seen;
    // Where the nodes stand on the screen from a pivot and a distance, and the box around them.
    glm::vec2 lo, hi;
    // Fills seen, lo and hi, which place() and clear() then read, so it has to run again after
    // each change of pivot or distance before their answers count. Returns false when there is no
    // node to see.
    auto look = [&](glm::vec3 pivot, float distance) {
        constexpr float inf = std::numeric_limits<float>::infinity();
        lo = glm::vec2(inf);
        hi = glm::vec2(-inf);
        seen.clear();
        // Where a point from the pivot stands on the screen, and its depth.
        auto onScreen = [&](glm::vec3 at) {
            // A depth of at least 1 keeps points beside or behind the camera from dividing by zero
            // or flipping to the other side.
            const float depth = std::max(glm::dot(at, ahead) + distance, 1.f);
            return std::pair{glm::vec2{glm::dot(at, right) / (depth * tanH), glm::dot(at, up) / (depth * tanV)}, depth};
        };
        for (auto& n : NetNodeManager::allNodes) {
            if (!n) continue;
            if (const auto extent = frame.nodeExtent ? frame.nodeExtent(*n) : std::nullopt) {
                // The model's box by its corners, and the plate hanging from its top edge, as large as it is drawn.
                const glm::vec3 from = n->object().position() - pivot;
                glm::vec2 a(inf), b(-inf);
                // The three bits of the number choose the low or high end on each axis: corner 5,
                // binary 101, takes hi.x, lo.y and hi.z.
                for (int corner = 0; corner < 8; ++corner) {
                    const glm::vec3 c{corner & 1 ? extent->hi.x : extent->lo.x,
                                      corner & 2 ? extent->hi.y : extent->lo.y,
                                      corner & 4 ? extent->hi.z : extent->lo.z};
                    const glm::vec2 p = onScreen(from + c).first;
                    a = glm::min(a, p);
                    b = glm::max(b, p);
                }
                const auto [top, depth] = onScreen(from + extent->plateTop);
                glm::vec2 plate{extent->plateSize.x / (depth * tanH), extent->plateSize.y / (depth * tanV)};
                // Below its least height the plate is enlarged in both directions alike. With a
                // plateLeast of 0.04 the least is 0.08, so a plate 0.05 high grows by 1.6.
                if (plate.y > 0 && plate.y < 2 * extent->plateLeast) plate *= 2 * extent->plateLeast / plate.y;
                // The plate is centred across its anchor and hangs down from it, so only its lower
                // edge can extend the box downward.
                a = glm::min(a, top - glm::vec2(plate.x / 2, plate.y));
                b = glm::max(b, top + glm::vec2(plate.x / 2, 0));
                const Seen s{(a + b) / 2.f, (b - a) / 2.f};
                lo = glm::min(lo, a);
                hi = glm::max(hi, b);
                seen.push_back(s);
                continue;
            }
            const glm::vec3 at = n->object().position() + frame.nodeCentre - pivot;
            // Without an extent the node counts as a ball, kept beyond its own radius so that its
            // size on the screen stays finite.
            const float depth = std::max(glm::dot(at, ahead) + distance, frame.nodeRadius + 1);
            const Seen s{{glm::dot(at, right) / (depth * tanH), glm::dot(at, up) / (depth * tanV)},
                         {frame.nodeRadius / (depth * tanH), frame.nodeRadius / (depth * tanV)}};
            lo = glm::min(lo, s.at - s.reach);
            hi = glm::max(hi, s.at + s.reach);
            seen.push_back(s);
        }
        return std::isfinite(lo.x);
    };
    const glm::vec2 middle = (low + high) / 2.f;
    // Moves the pivot so that the nodes' box stands in the clear part: in its middle, or toward its edges (-1 to 1
    // across and up) by that share of the room the box leaves there.
    auto place = [&](glm::vec3& pivot, float distance, glm::vec2 toward) {
        // Half the free space on each axis, or zero where the box overfills the clear part. With
        // 1.9 clear and a box of 1.5 the box can shift by 0.2 to either side.
        const glm::vec2 room = glm::max(high - low - (hi - lo), glm::vec2(0)) / 2.f;
        const glm::vec2 shift = (lo + hi) / 2.f - (middle + toward * room);
        // Turns the shift into world units at the pivot's depth. Nodes nearer or farther move by a
        // different amount, which is why callers repeat look and place.
        pivot += right * (shift.x * distance * tanH) + ground * (shift.y * distance * tanV / rise);
    };
    auto centre = [&](glm::vec3& pivot, float distance) { place(pivot, distance, glm::vec2(0)); };

    glm::vec3 pivot = targetPos;
    float distance = std::max(zoomLimitsPrivate_.y, zoomLimits.x);
    for (int round = 0; round < kRounds; ++round) {
        if (!look(pivot, distance)) return false;
        centre(pivot, distance);
        // The tighter axis decides: a box 2.4 wide in a clear width of 1.6 asks for 1.5 times the
        // distance, while one that underfills both axes brings the camera closer.
        distance *= std::max((hi.x - lo.x) / (high.x - low.x), (hi.y - lo.y) / (high.y - low.y));
    }

    // The panels in the top corners: below them, and how far in from the sides they reach. A node that would stand
    // under one moves the network aside or down within the room it leaves, and takes it farther only as far as that
    // still needs.
    const float cornerTop = 1 - 2 * std::max(frame.corners.y, frame.top);
    const float cornerWidth = 2 * frame.corners.x * size.y / size.x;
    // The panels as they stand now, in the view's units (-1 to 1 across and up).
    std::vector<std::pair<glm::vec2, glm::vec2>> panels;
    // A panel counts while it is drawn: its object active, and it and every widget above it shown.
    auto drawn = [](const Widget& w) {
        if (!w.object().activeInHierarchy()) return false;
        for (const SceneObject* o = &w.object(); o; o = o->parent())
            if (const Widget* above = o->getComponent<Widget>(); above && !above->shown()) return false;
        return true;
    };
    for (const Ref<Widget>& w : frame.panels)
        if (w && drawn(*w)) {
            // A reference can be empty once its widget is gone, and a widget without area covers
            // nothing.
            const Rect r = w->screenRect();
            if (r.w <= 0 || r.h <= 0) continue;
            // From pixels to the view's units: x = 480 on a screen 1920 wide becomes -0.5.
            panels.emplace_back(2.f * r.min() / size - 1.f, 2.f * r.max() / size - 1.f);
        }
    // Judges the nodes as the last look() left them. A single node that reaches into a top corner
    // or overlaps a panel makes the answer false; edges that only touch don't count as an overlap.
    auto clear = [&] {
        return std::none_of(seen.begin(), seen.end(), [&](const Seen& s) {
            const glm::vec2 a = s.at - s.reach, b = s.at + s.reach;
            const bool inCorner = cornerWidth > 0 && (a.x < low.x + cornerWidth || b.x > high.x - cornerWidth);
            if (inCorner && b.y > cornerTop) return true;
            return std::any_of(panels.begin(), panels.end(), [&](const auto& p) {
                return b.x > p.first.x && a.x < p.second.x && b.y > p.first.y && a.y < p.second.y;
            });
        });
    };
    // Where the nodes' box may stand in the room it leaves: the middle first, then ever farther out, lower first, so
    // that a node under a panel is moved from under it before the network is taken farther.
    static const std::vector<glm::vec2> kPlaces = [] {
        // Two steps to each side give 25 places, at -1, -0.5, 0, 0.5 and 1 on both axes.
        constexpr int kSteps = 2;
        std::vector<glm::vec2> places;
        for (int x = -kSteps; x <= kSteps; ++x)
            for (int y = -kSteps; y <= kSteps; ++y)
                places.emplace_back(float(x) / kSteps, float(y) / kSteps);
        // By distance from the middle, then lower, then further left: after (0, 0) come (0, -0.5),
        // (-0.5, 0), (0.5, 0) and (0, 0.5). The last key makes the order complete.
        std::sort(places.begin(), places.end(), [](glm::vec2 a, glm::vec2 b) {
            return std::tuple(glm::dot(a, a), a.y, a.x) < std::tuple(glm::dot(b, b), b.y, b.x);
        });
        return places;
    }();
    // Whether the network can stand clear of the panels from a distance, and where the pivot then goes (else the
    // middle).
    auto clearOfCorners = [&](glm::vec3& at, float from) {
        for (const glm::vec2 toward : kPlaces) {
            glm::vec3 tried = at;
            for (int round = 0; round < 2; ++round) {
                look(tried, from);
                place(tried, from, toward);
            }
            // The place has just moved the pivot, so the nodes are projected once more before
            // clear() judges them.
            look(tried, from);
            if (clear()) {
                at = tried;
                return true;
            }
        }
        for (int round = 0; round < 2; ++round) {
            look(at, from);
            centre(at, from);
        }
        return false;
    };
    if (glm::vec3 at = pivot; (cornerWidth > 0 || !panels.empty()) && !clearOfCorners(at, distance)) {
        constexpr int kHalvings = 10;
        constexpr float kFarthest = 2;
        // Halves the span between a distance that isn't clear and one twice as far. Ten halvings
        // of 40 to 80 leave a step of about 0.04. farther and farPivot belong together and change
        // only on success, so if no distance tried is clear, the result is the double distance
        // with the nodes centred.
        float nearer = distance, farther = distance * kFarthest;
        glm::vec3 farPivot = pivot;
        clearOfCorners(farPivot, farther);
        for (int i = 0; i < kHalvings; ++i) {
            const float mid = (nearer + farther) / 2;
            glm::vec3 midPivot = pivot;
            if (clearOfCorners(midPivot, mid)) {
                farther = mid;
                farPivot = midPivot;
            } else {
                nearer = mid;
            }
        }
        distance = farther;
        pivot = farPivot;
    }
    distance = std::max({distance, zoomLimits.x, frame.nearest});
    targetPos = pivot;
    targetZoom = distance;
    // Leaves room to zoom out beyond the framing: a distance of 60 with a factor of 1.2 allows 72.
    // Without it the next wheel step would clamp to the old limit.
    zoomLimitsPrivate_.y = std::max(zoomLimits.y, distance * frame.zoomOutRoom);
    return true;
}

// Skips the easing: both states take the target, so the next frame() has nothing to blend, and the
// pose is written at once for code that reads it before then.
void CameraManipulation_final01::JumpToTargets() {
    fixedUpdatePos = prevFixedUpdatePos = targetPos;
    fixedUpdateRot = prevFixedUpdateRot = OrbitRotation(targetRotX, targetRotY);
    fixedUpdateLocPos = prevFixedUpdateLocPos = glm::vec3(0, 0, -targetZoom);
    SceneObject& rig = object();
    rig.setPosition(fixedUpdatePos);
    rig.setRotation(fixedUpdateRot);
    if (SceneObject* cam = mainCameraTransform.get()) cam->setLocalPosition(fixedUpdateLocPos);
}

void CameraManipulation_final01::RecalcMaxIngameCamZoom() {
    SceneType scene = SceneInfo::GetSceneType();
    // In other kinds of scene the upper zoom limit stays as it is.
    if (!SceneTypeMethods::IsAdministration(scene) && !SceneTypeMethods::PureFight(scene)) return;
    Camera* main = Camera::main();
    const float fov = main ? main->fieldOfView() : 60.f;
    const glm::vec3 lo = NetNodeManager::minNetNodesAABBCorner, hi = NetNodeManager::maxNetNodesAABBCorner;
    const float tanV = std::tan(glm::radians(fov) / 2);
    // The depth fits into the view's height; the width, into its width, which on a narrow screen (4:3) is what
    // bounds the view of a wide network.
    const glm::vec2 size = screen();
    const float tanH = size.x > 0 && size.y > 0 ? tanV * size.x / size.y : tanV;
    const float depth = resetZoom_bonusWorldUnits + (hi.z - lo.z) / 2;
    const float width = resetZoom_bonusWorldUnits + (hi.x - lo.x) / 2;
    // The larger need wins. At 60 degrees on 4:3, a half depth of 16 needs about 27.7 and a half
    // width of 30 about 39, before the multiplier.
    const float d = resetZoom_additionalDistMultiplier * std::max(depth / tanV, width / tanH);
    // A box that isn't finite leaves the limit unchanged.
    if (std::isfinite(d)) zoomLimitsPrivate_.y = std::max(zoomLimits.y, d);
}

void CameraManipulation_final01::DeveloperKeys() {
    SceneType scene = SceneInfo::GetSceneType();
    if (Input::keyDown(Key::C) && Input::modifiers().shift &&
        (scene == SceneType::Trailer || scene == SceneType::AdministrationPeeking)) {
        if (auto* autoCam = Engine::findObjectOfType<AutoRotatingCamera>(true))
            autoCam->setEnabled(!autoCam->enabled());
        else
            Engine::createObject("AutoCamRot").addComponent<AutoRotatingCamera>();
    }
    if (Input::keyDown(Key::Plus))
        keyboardRotSpeed =
            std::clamp(keyboardRotSpeed + kKeyboardRotSpeedStep, kKeyboardRotSpeedLimits.x, kKeyboardRotSpeedLimits.y);
    if (Input::keyDown(Key::Minus))
        keyboardRotSpeed =
            std::clamp(keyboardRotSpeed - kKeyboardRotSpeedStep, kKeyboardRotSpeedLimits.x, kKeyboardRotSpeedLimits.y);
}

void CameraManipulation_final01::frame() {
    DeveloperKeys();
    SceneObject& rig = object();
    // The game time between two runs of the camera's step. Above normal speed fixedStep() skips
    // some steps, so the span grows with the time scale: at speed 2 and a default of 0.02 it is
    // 0.04, and 0.01 after the last run f is 0.25. With time stopped f is 1 and the latest state
    // shows.
    double step = Engine::timeScale() * SceneInfo::defaultFixedDeltaTime;
    float f = step > 0 ? static_cast<float>((Engine::time() - lastRunFixedUpdateFixedTime) / step) : 1.f;
    f = std::clamp(f, 0.f, 1.f);
    rig.setPosition(prevFixedUpdatePos + (fixedUpdatePos - prevFixedUpdatePos) * f);
    rig.setRotation(glm::slerp(prevFixedUpdateRot, fixedUpdateRot, f));
    if (SceneObject* cam = mainCameraTransform.get())
        cam->setLocalPosition(prevFixedUpdateLocPos + (fixedUpdateLocPos - prevFixedUpdateLocPos) * f);
    // An open window or dialog takes the input, but the easing and the arrow keys in fixedStep()
    // go on.
    if (!NguiWindowManager::SomeWindowVisible() && !NguiWindowManager::SomeDialogVisible()) TakeInput();
    // Comes after the rig's own rotation is set, so the copies match it in the same frame.
    for (const Ref<SceneObject>& o : objectsMirroringCameraRotation)
        if (SceneObject* p = o.get()) p->setRotation(rig.rotation());
}

void CameraManipulation_final01::TakeInput() {
    const auto& touches = TouchTracker::trackedTouches;
    int count = TouchTracker::trackedTouchesCount;
    bool pc = BuildSettings::pcControls;
    glm::vec2 size = screen();
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): the analyzer misreads the lambda's reference to a static
    auto tracked = [&](size_t i) -> const TrackedTouch* { return i < touches.size() ? touches[i].get() : nullptr; };

    bool pan = false;
    glm::vec2 d{0};
    if (pc) {
        // On the PC the right button pans and the left one turns; on touch screens two unclaimed
        // fingers pan and one turns.
        if (count == 1 && tracked(0) && unusedWithId(*tracked(0), TrackedTouch::FINGERID_RMB)) {
            d = tracked(0)->position - tracked(0)->prevPosition;
            pan = true;
        }
    } else if (count >= 2 && tracked(1) && tracked(0)->use == TrackedTouchUse::Unused &&
               tracked(1)->use == TrackedTouchUse::Unused) {
        d = (tracked(0)->position + tracked(1)->position) / 2.f -
            (tracked(0)->prevPosition + tracked(1)->prevPosition) / 2.f;
        pan = true;
    }
    if (pan) {
        // A pan by hand returns the position to its normal smoothing; turning and zooming do the
        // same for theirs.
        targetPosSetManually = false;
        float dx = kReferenceScreen.x * d.x / size.x, dy = kReferenceScreen.y * d.y / size.y;
        glm::vec3 r = object().right();
        glm::vec3 h{-r.z, 0, r.x};
        bool above = !mainCameraTransform || mainCameraTransform->position().y >= 0;
        glm::vec3 m = above ? r * dx + h * dy : r * dx - h * dy;
        targetPos -= m * panSpeedKoef;
        float limit = NetNodeManager::furthestNetNodeDist * panningAreaSize;
        float length = glm::length(targetPos);
        // Keeps the pivot within a circle around the world's origin by pulling it straight back:
        // 50 away with a limit of 40 is scaled by 0.8. A limit below zero counts as zero.
        if (length > limit) targetPos = length > 0 ? targetPos * (std::max(limit, 0.f) / length) : glm::vec3(0);
    }

    glm::vec2 e{0};
    bool turn = false;
    if (count == 1 && tracked(0)) {
        const TrackedTouch& t = *tracked(0);
        turn = pc ? unusedWithId(t, TrackedTouch::FINGERID_LMB) : t.use == TrackedTouchUse::Unused;
        if (turn) {
            e = t.position - t.prevPosition;
            targetRotSetManually = false;
        }
    }
    targetRotY += e.x * kReferenceScreen.x / size.x * rotSpeedKoef;
    // Runs without a drag too, when e is zero, so a pitch changed by the arrow keys or
    // SetTargetRot() is also brought back within the limits.
    targetRotX = std::clamp(targetRotX - e.y * kReferenceScreen.y / size.y * rotSpeedKoef, verticalRotLimits.x,
                            verticalRotLimits.y);

    // The wheel over a list or a row of cards scrolls it, not the view.
    float a = Ui::wheelOverScrollable() ? 0.f : Input::wheel() * kWheelAxisPerLine;
    if (a != 0) {
        targetZoomSetManually = false;
        // Multiplying makes a wheel step larger the farther away the camera is: with a factor of
        // 0.5 and a of 0.1, 40 becomes 38.
        targetZoom =
            std::clamp(targetZoom * (1 - zoomSpeedKoef_scrollWheel * a), zoomLimitsPrivate_.x, zoomLimitsPrivate_.y);
    }
    // The distance test guards the division. With a factor of 1, spreading the fingers from 100 to
    // 125 pixels brings a zoom of 50 to 40.
    if (MultiTouchGestureRecognizer::pinchingInProgress && MultiTouchGestureRecognizer::pinchDist > 0) {
        targetZoomSetManually = false;
        targetZoom = std::clamp(targetZoom * zoomSpeedKoef_pinch * MultiTouchGestureRecognizer::prevPinchDist /
                                    MultiTouchGestureRecognizer::pinchDist,
                                zoomLimitsPrivate_.x, zoomLimitsPrivate_.y);
    }
}

void CameraManipulation_final01::fixedStep() {
    auto stepLength = static_cast<float>(Engine::fixedDeltaTime());
    // The speed is in degrees per second. The keys change the targets on each fixed step, even on
    // those where the easing below is skipped.
    float keyTurn = keyboardRotSpeed * stepLength;
    if (Input::key(Key::Left)) targetRotY += keyTurn;
    if (Input::key(Key::Right)) targetRotY -= keyTurn;
    if (Input::key(Key::Up)) targetRotX += keyTurn;
    if (Input::key(Key::Down)) targetRotX -= keyTurn;

    // Above normal speed the camera keeps its real-time rate.
    if (Engine::timeScale() > 1) {
        // Counts up fractions of a step and keeps the remainder: at speed 2 every second step
        // runs, and at 2.5 the third step reaches 1.2, runs and carries 0.2 over.
        actFixedFrame += static_cast<float>(1 / Engine::timeScale());
        if (actFixedFrame < 1) return;
        actFixedFrame -= 1;
    }
    // Marks the start of the span that frame() blends over, so it is set only on steps that really
    // run.
    lastRunFixedUpdateFixedTime = Engine::fixedTime();
    // The old state has to be saved before the easing changes it, or frame() would have nothing to
    // blend between.
    prevFixedUpdatePos = fixedUpdatePos;
    prevFixedUpdateRot = fixedUpdateRot;
    prevFixedUpdateLocPos = fixedUpdateLocPos;
    auto share = [](float keep) { return std::clamp(1 - keep, 0.f, 1.f); };
    fixedUpdatePos +=
        (targetPos - fixedUpdatePos) * share(targetPosSetManually ? smoothKoefPanWhenPosSetManually_ : smoothKoefPan_);
    // slerp takes the shorter way round, so a yaw target more than half a turn away is approached
    // from the other side.
    fixedUpdateRot = glm::slerp(fixedUpdateRot, OrbitRotation(targetRotX, targetRotY),
                                1 - (targetRotSetManually ? smoothKoefRotWhenRotSetManually_ : smoothKoefRot_));
    fixedUpdateLocPos += (glm::vec3(0, 0, -targetZoom) - fixedUpdateLocPos) *
                         share(targetZoomSetManually ? smoothKoefZoomWhenZoomSetManually_ : smoothKoefZoom_);
}

void AutoRotatingCamera::start() {
    cam = Ref<CameraManipulation_final01>(Engine::findObjectOfType<CameraManipulation_final01>());
    MyReset();
}

void AutoRotatingCamera::MyReset() {
    // x holds the pitch and y the yaw, in the order SetTargetRot() takes them.
    actCamRotDuringPlayback = {camRotX, camRotY};
    actCamZoom = camZoom;
    if (CameraManipulation_final01* c = cam.get()) {
        c->SetTargetRot(camRotX, camRotY);
        c->SetTargetZoom(camZoom);
    }
}

// Orthographic cameras are taken to be the ones that draw the interface. While it is switched off
// with Shift+U this does nothing, so other code can't bring it back by calling here.
void AutoRotatingCamera::showUi() {
    if (!uiEnabled) return;
    for (Camera* c : Engine::findObjectsOfType<Camera>(true))
        if (c->orthographic()) c->setEnabled(true);
}

void AutoRotatingCamera::frame() {
    if (Input::keyDown(Key::R)) MyReset();
    if (Input::keyDown(Key::U) && Input::modifiers().shift) {
        uiEnabled = !uiEnabled;
        for (Camera* c : Engine::findObjectsOfType<Camera>(true))
            if (c->orthographic()) c->setEnabled(uiEnabled);
    }
    auto dt = static_cast<float>(Engine::deltaTime());
    actCamRotDuringPlayback += glm::vec2(camRotXSpeed, camRotYSpeed) * dt;
    CameraManipulation_final01* c = cam.get();
    if (!c) return;
    // Sent on each frame, so turns and zooms made by hand are overwritten, while the pivot is left
    // to the user.
    c->SetTargetRot(actCamRotDuringPlayback.x, actCamRotDuringPlayback.y);
    float a = Ui::wheelOverScrollable() ? 0.f : Input::wheel() * CameraManipulation_final01::kWheelAxisPerLine;
    // The wheel adds a fixed amount here instead of scaling the distance.
    if (a != 0) actCamZoom += a * kWheelZoomSpeed;
    c->SetTargetZoom(actCamZoom);
}

namespace CameraManager {
SceneObject* mainCameraTransform() {
    static Ref<SceneObject> mainCameraTransform_internal;
    // Looks the camera up again only when the reference is empty, so the first one found is
    // returned for as long as it exists, even if another becomes the main camera.
    if (!mainCameraTransform_internal)
        if (Camera* main = Camera::main()) mainCameraTransform_internal = main->objectRef();
    return mainCameraTransform_internal.get();
}
} // namespace CameraManager

} // namespace zq
