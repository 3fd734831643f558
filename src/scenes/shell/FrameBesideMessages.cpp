#include "scenes/shell/FrameBesideMessages.h"

#include <algorithm>

#include "administration/NetAdministrationControls.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/device/Display.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/Widget.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/input/TouchTracker.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_PopupMessage.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"

namespace zq {

namespace {
// A hack's panels, in pixels of the reference height: the name, loot, phase and map at the top (with the models
// standing up into them), the program strip at the bottom.
constexpr float kFightTopRoom = 190, kFightBottomRoom = 150;
constexpr float kFightBackOff = 1.3f;
// On a 4:3 screen a young network fits beside the messages only from farther off; the haze bounds it (below).
constexpr float kAdministrationBackOff = 1.6f;
// On a narrow screen a grown network, which its own framing already shows from within the haze's start, backs off
// this much further to stand beside the messages: its far nodes dim a little, and come back when the messages go.
// A wide screen keeps it as it is: the messages cover its left edge a while.
constexpr float kIntoTheHaze = 1.3f;
// A screen narrower than this, in pixels of the reference height (a 4:3 one), is narrow.
constexpr float kNarrowScreenWidth = 1100;
// A node's plinth and label beside the messages, in pixels of the reference height: the messages stand over the
// network only a while, so that a ring menu opened beside them may reach under them.
constexpr float kAdministrationMessagesRoom = 60, kAdministrationSideRoom = 60;
// How far the network's middle may drift from where it was framed before it is framed again, world units.
constexpr float kMovedFar = 2;
// Above a node's plinth its model, below it its label, in pixels of the reference height.
constexpr float kModelRoom = 60;
// How far the messages' band may grow or shrink before the view is framed again, normalised device units: less
// than a line of a message, more than the list's own settling.
constexpr float kBandMoved = 0.05f;

bool bandMoved(const std::optional<glm::vec2>& a, const std::optional<glm::vec2>& b) {
    if (a.has_value() != b.has_value()) return true;
    return a && (std::abs(a->x - b->x) > kBandMoved || std::abs(a->y - b->y) > kBandMoved);
}

glm::vec3 networkCentre() {
    const glm::vec3 lo = NetNodeManager::minNetNodesAABBCorner, hi = NetNodeManager::maxNetNodesAABBCorner;
    return {(lo.x + hi.x) / 2, 0, (lo.z + hi.z) / 2};
}
} // namespace

bool FrameBesideMessages::NarrowScreen() {
    const glm::vec2 screen = Display::screenSize();
    return screen.y > 0 && screen.x * UiRoot::kDefaultHeight / screen.y < kNarrowScreenWidth;
}

FrameBesideMessages* FrameBesideMessages::Place(SceneObject* windows) {
    SceneObject* layer = windows ? windows->parent() : nullptr;
    SceneObject* popups = layer ? layer->findChild("Popups") : nullptr;
    if (!popups) return nullptr;
    auto& f = Engine::createObject("Framing").addComponent<FrameBesideMessages>();
    f.messages = popups->getComponent<Widget>();
    return &f;
}

FrameBesideMessages* FrameBesideMessages::PlaceInFight(SceneObject* windows, std::function<bool()> speaks) {
    FrameBesideMessages* f = Place(windows);
    if (!f) return nullptr;
    if (speaks) f->speaks = std::move(speaks);
    f->topRoom = kFightTopRoom;
    f->bottomRoom = kFightBottomRoom;
    f->farthestBackOff = kFightBackOff;
    f->jumpToFirst = true;
    f->besideShownOnly = true;
    return f;
}

FrameBesideMessages* FrameBesideMessages::PlaceInAdministration(SceneObject* windows) {
    FrameBesideMessages* f = Place(windows);
    if (!f) return nullptr;
    f->besideShownOnly = true;
    f->followMessages = true;
    f->farthestBackOff = kAdministrationBackOff;
    f->messagesRoom = kAdministrationMessagesRoom;
    f->sideRoom = kAdministrationSideRoom;
    return f;
}

void FrameBesideMessages::lateFrame() {
    auto* cam = Engine::findObjectOfType<CameraManipulation_final01>();
    if (!cam || !speaks()) return;
    // Behind a window the messages are hidden a while, not gone; in rebuild mode the player works the nodes by
    // hand, and the view holds still under them.
    if (followMessages && (NguiWindowManager::SomeWindowVisible() || NetAdministrationControls::editModeActive()))
        return;
    const glm::vec3 centre = networkCentre();
    if (!std::isfinite(centre.x)) return;
    const glm::vec3 pose{cam->targetRotX, cam->targetRotY, cam->targetZoom};
    // A reset (or the camera's own framing) aims the camera somewhere else than here, and says it did so itself.
    const bool reset = cam->targetPosSetManually && cam->targetPos != aimed;
    // On the player's own network a press on the view (a tap on a node, a drag between two) ends the following
    // until the next reset: the nodes the player aims at stay where they are seen.
    if (followMessages && TouchTracker::newTouchJustOccured) pressedSinceReset = true;
    const bool untouched = cam->targetPos == aimed && pose == aimedPose && !(followMessages && pressedSinceReset);
    // A node more or fewer is framed again, however the player has turned the view.
    const size_t nodes = std::count_if(NetNodeManager::allNodes.begin(), NetNodeManager::allNodes.end(),
                                       [](const Ref<NetNode>& n) { return static_cast<bool>(n); });
    const bool grown = nodes != framedNodes && std::isfinite(aimed.x) && (untouched || !followMessages);
    // The nodes finding new places (after a new edge) take the untouched view with them.
    const bool moved = untouched && glm::distance(centre, framedCentre) > kMovedFar;
    const std::optional<glm::vec2> band =
        followMessages ? shownBand(Display::screenSize()) : std::optional<glm::vec2>{};
    const bool spoken = followMessages && untouched && bandMoved(band, framedBand);
    const double now = Engine::time();
    if (reset) {
        pressedSinceReset = false;
        resetZoom = cam->targetZoom;
        resetTarget = cam->targetPos;
        resetCentre = centre;
    }
    if (reset || grown || moved || spoken) {
        followUntil = now + followFor;
    } else if (!untouched || now < nextLook || now > followUntil || TouchTracker::trackedTouchesCount > 0) {
        // Nor while a finger is down: the node under it stays where it was.
        return;
    }
    framedNodes = nodes;
    framedCentre = centre;
    framedBand = band;
    nextLook = now + followEvery;
    const auto framed = framing(*cam);
    if (!framed) return;
    cam->targetPos = framed->first;
    cam->targetZoom = framed->second;
    aimed = cam->targetPos;
    aimedPose = {cam->targetRotX, cam->targetRotY, cam->targetZoom};
    if (jumpToFirst && !framedOnce) cam->JumpToTargets();
    framedOnce = true;
}

std::optional<std::pair<glm::vec3, float>> FrameBesideMessages::framing(const CameraManipulation_final01& cam) const {
    Camera* view = Camera::main();
    Widget* area = messages.get();
    const glm::vec2 screen = Display::screenSize();
    if (!view || !area || !area->object().activeInHierarchy() || screen.x <= 0 || screen.y <= 0) return {};
    // The free part of the screen in normalised device units (-1 left, 1 right).
    const float units = 2 * screen.y / UiRoot::kDefaultHeight / screen.x;
    const float freeLeft = 2 * area->screenRect().max().x / screen.x - 1 + messagesRoom * units;
    const float freeRight = 1 - sideRoom * units;
    if (freeLeft >= freeRight) return {};
    const glm::quat rot = OrbitRotation(cam.targetRotX, cam.targetRotY);
    const glm::vec3 right = rot * glm::vec3(1, 0, 0), forward = rot * glm::vec3(0, 0, 1);
    const float spread = std::tan(glm::radians(view->fieldOfView()) / 2) * screen.x / screen.y;
    // From where the camera aimed itself, moved with the network as it has grown since.
    glm::vec3 target = resetTarget + (networkCentre() - resetCentre);
    float zoom = resetZoom;
    float farthest = resetZoom * farthestBackOff;
    // Not into the haze: a network that the camera's own framing already shows from there is seen as it is.
    if (followMessages && RenderSettings::fog())
        farthest = std::min(
            farthest, std::max(resetZoom * (NarrowScreen() ? kIntoTheHaze : 1.f), RenderSettings::fogStartDistance()));
    const glm::vec3 up = rot * glm::vec3(0, 1, 0);
    const float rise = std::tan(glm::radians(view->fieldOfView()) / 2);
    // The nodes that must stand beside the messages: all, or those level with the messages shown (with room for
    // a model's height above its plinth and its label below).
    std::optional<glm::vec2> band;
    if (besideShownOnly) {
        band = shownBand(screen);
        if (!band) return std::pair{resetTarget, resetZoom};
        *band += glm::vec2(-1, 1) * (kModelRoom * units);
    }
    // Where the nodes stand on the screen seen from a target and distance: the leftmost and rightmost (x, y),
    // the lowest and highest (z, w), and the leftmost of those level with the messages (level).
    float level = INFINITY;
    // Beside the network's own framing, the selected node (one just bought, as a rule, at the network's outer
    // edge) keeps room for its open ring menu and its build callout at the screen's right side; beside the
    // messages the menu may reach under them.
    const NetNode* selected = band ? nullptr : NetAdministrationControls::selectedNode.get();
    const float menuRoom = std::max(
        0.f,
        (NetAdministrationControls::kMenuReachSide + NetAdministrationControls::kMenuSideMargin - sideRoom) * units);
    auto spans = [&](glm::vec3 t, float z) {
        glm::vec4 span{INFINITY, -INFINITY, INFINITY, -INFINITY};
        level = INFINITY;
        const glm::vec3 eye = t - forward * z;
        for (const Ref<NetNode>& n : NetNodeManager::allNodes)
            if (NetNode* nn = n.get()) {
                const glm::vec3 d = nn->object().position() - eye;
                const float depth = glm::dot(d, forward);
                if (depth <= 0) continue;
                const float x = glm::dot(d, right) / (depth * spread), y = glm::dot(d, up) / (depth * rise);
                const float wider = nn == selected ? menuRoom : 0;
                span = {std::min(span.x, x), std::max(span.y, x + wider), std::min(span.z, y), std::max(span.w, y)};
                if (!band || (y >= band->x && y <= band->y)) level = std::min(level, x);
            }
        return span;
    };
    if (band) {
        // Slid right until the nodes level with the messages clear them, backing off when the network would
        // then leave the screen at the right; the camera's own framing stands when none is level with them.
        for (int round = 0; round < 4; ++round) {
            glm::vec4 span = spans(target, zoom);
            if (!std::isfinite(span.x)) return {};
            if (!std::isfinite(level) || level >= freeLeft) break;
            const float room = (span.y - level) + (freeLeft - (-1 + sideRoom * units));
            const float over = room / (freeRight - (-1 + sideRoom * units));
            if (over > 1 && zoom < farthest) {
                zoom = std::min(zoom * over, farthest);
                span = spans(target, zoom);
                if (!std::isfinite(level) || level >= freeLeft) break;
            }
            const float slide = std::min(freeLeft - level, std::max(0.f, freeRight - span.y));
            if (slide <= 0) break;
            target -= right * (slide * zoom * spread);
        }
        target.y = resetTarget.y;
        return std::pair{target, zoom};
    }
    // Back off until the network is no wider than the free part and no higher than the room between the
    // head-up display's rows, then slide it to the free part's middle; a few rounds settle both, as the depth
    // of each node changes a little with either.
    // Not so far that the network fades into the haze: a network wider than the free part then keeps its
    // right side in view and reaches under the messages.
    const float freeHigh = 2 - 2 * (topRoom + bottomRoom) / UiRoot::kDefaultHeight;
    for (int round = 0; round < 4; ++round) {
        glm::vec4 span = spans(target, zoom);
        if (!std::isfinite(span.x)) return {};
        const float over = std::max((span.y - span.x) / (freeRight - freeLeft), (span.w - span.z) / freeHigh);
        if (over > 1 && zoom < farthest) {
            zoom = std::min(zoom * over, farthest);
            span = spans(target, zoom);
        }
        const float wanted =
            span.y - span.x <= freeRight - freeLeft ? (freeLeft + freeRight) / 2 : freeRight - (span.y - span.x) / 2;
        const float miss = (span.x + span.y) / 2 - wanted;
        target += right * (miss * zoom * spread);
    }
    target.y = resetTarget.y;
    return std::pair{target, zoom};
}

} // namespace zq

namespace zq {

std::optional<glm::vec2> FrameBesideMessages::shownBand(glm::vec2 screen) const {
    Ngui_TransparentPopupPanel* panel = Ngui_TransparentPopupPanel::instance();
    if (!panel || !panel->object().activeInHierarchy()) return {};
    // Read messages that faded out of the network's way leave it the whole screen (a message that is only fading in
    // still takes its place).
    if (ScrollView* list = panel->scrollView.get())
        if (const auto* w = list->object().getComponent<Widget>(); w && w->alpha() <= 0) return {};
    std::optional<glm::vec2> band;
    for (const Ref<Ngui_PopupMessage>& message : panel->allMessages) {
        Widget* bg = message ? message->bg.get() : nullptr;
        if (!bg || !bg->object().activeInHierarchy()) continue;
        const Rect r = bg->screenRect();
        const glm::vec2 ys{2 * r.min().y / screen.y - 1, 2 * r.max().y / screen.y - 1};
        band = band ? glm::vec2(std::min(band->x, ys.x), std::max(band->y, ys.y)) : ys;
    }
    return band;
}

} // namespace zq
