/*
 * Queues input events and folds them once per frame into the state that the game reads. The push
 * functions only append to a queue in the one shared State. beginFrame() first ages what the last
 * frame showed, then applies the queue in arrival order, and last copies the tracked touches into
 * the list that readers get. A pushed event is therefore invisible until the next beginFrame(). A
 * mouse button drives both a Switch and a touch, and the two must stay in step. Nothing here
 * locks, so feeding, beginFrame() and reading belong on one thread.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <variant>

#include "platform/core/Clock.h"

namespace zq {
namespace {

constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
constexpr size_t kButtonCount = 3;

struct MoveEvent {
    glm::vec2 position;
};
struct ButtonEvent {
    MouseButton button;
    bool down;
    glm::vec2 position;
};
struct WheelEvent {
    float lines;
};
struct TouchEvent {
    int id;
    TouchPhase phase;
    glm::vec2 position;
};
struct KeyEvent {
    Key key;
    bool down;
    KeyModifiers mods;
};
struct TextEvent {
    std::string utf8;
};
struct CancelEvent {};
struct PadAxisEvent {
    int axis;
    float value;
};
using Event =
    std::variant<MoveEvent, ButtonEvent, WheelEvent, TouchEvent, KeyEvent, TextEvent, CancelEvent, PadAxisEvent>;

// Held state with its edges; an up that comes in the frame of its down waits for the next frame.
struct Switch {
    // down and up last one frame. releaseNextFrame means the release has arrived but held stays
    // true until the next beginFrame().
    bool held = false, down = false, up = false, releaseNextFrame = false;
    int typed = 0; // presses and repeats this frame

    void beginFrame() {
        down = up = false;
        typed = 0;
        if (releaseNextFrame) {
            held = false;
            up = true;
            releaseNextFrame = false;
        }
    }
    void press() {
        // A press while a release is pending is a new press, not a repeat. Down, up, down within
        // one frame leaves held and down true and typed at 2, and the pending up is dropped.
        if (held && !releaseNextFrame) {
            ++typed; // a repeat
            return;
        }
        held = down = true;
        ++typed;
        releaseNextFrame = false;
    }
    void release() {
        if (!held) return;
        if (down) {
            releaseNextFrame = true;
            return;
        }
        // A switch held since an earlier frame lets go at once. If it is pressed again in the same
        // frame, that frame shows both up and down.
        held = false;
        up = true;
    }
};

// A touch together with an end that came in its first frame. The end's phase and position wait
// here, so that readers see Began for a whole frame.
struct TrackedTouch {
    Touch touch;
    bool endNextFrame = false;
    TouchPhase endPhase = TouchPhase::Ended;
    glm::vec2 endPosition{0};
};

struct State {
    std::vector<Event> queue;
    std::vector<TrackedTouch> tracked;
    // Rebuilt from tracked by each beginFrame(), so a pointer from Input::touch() holds only until
    // the next beginFrame() or reset().
    std::vector<Touch> touches;
    glm::vec2 mouse{0};
    // Set by the first move or button event; only reset() clears it.
    bool mousePresent = false;
    std::array<Switch, kButtonCount> buttons;
    std::array<Switch, kKeyCount> keys;
    KeyModifiers mods;
    float wheel = 0;
    std::string text;
    std::array<float, Input::kPadAxisCount> padAxes{};
};

State& state() {
    static State s;
    return s;
}

// Values outside the enum, and Count itself, fall on slot 0 (Key::Unknown), which keeps the array
// access in bounds.
size_t index(Key k) {
    auto i = static_cast<size_t>(k);
    return i < kKeyCount ? i : 0;
}
size_t index(MouseButton b) {
    auto i = static_cast<size_t>(b);
    return i < kButtonCount ? i : 0;
}
int mouseTouchId(MouseButton b) {
    return Input::kMouseTouchBase + static_cast<int>(b);
}

// Finished touches stay in the list for the rest of their frame but are not found here, so a new
// touch with the same id gets an entry of its own. The pointer goes stale when the list grows.
TrackedTouch* findLive(int id) {
    for (auto& t : state().tracked)
        if (t.touch.id == id && t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

void touchBegan(int id, glm::vec2 p, bool fromMouse) {
    if (TrackedTouch* t = findLive(id)) {
        // The same finger again before its end arrived: it goes on as one touch.
        t->endNextFrame = false;
        t->touch.deltaPosition += p - t->touch.position;
        t->touch.position = p;
        if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
        return;
    }
    TrackedTouch t;
    t.touch.id = id;
    t.touch.position = p;
    t.touch.phase = TouchPhase::Began;
    t.touch.beganAt = Clock::monotonicSeconds();
    t.touch.fromMouse = fromMouse;
    state().tracked.push_back(t);
}

void touchMoved(int id, glm::vec2 p) {
    TrackedTouch* t = findLive(id);
    // A touch that waits to end has its last position already, so later moves do not count.
    if (!t || t->endNextFrame) return;
    // Deltas add up over the events of a frame: x going from 10 to 14 and then to 11 gives 4 - 3 =
    // 1, the net distance.
    t->touch.deltaPosition += p - t->touch.position;
    t->touch.position = p;
    // Began stays for the whole first frame; otherwise a quick drag would never show its start.
    if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
}

void touchEnded(int id, TouchPhase phase, glm::vec2 p) {
    TrackedTouch* t = findLive(id);
    if (!t) return;
    if (t->touch.phase == TouchPhase::Began) {
        t->endNextFrame = true;
        t->endPhase = phase;
        t->endPosition = p;
        return;
    }
    t->touch.deltaPosition += p - t->touch.position;
    t->touch.position = p;
    t->touch.phase = phase;
}

void apply(const Event& event) {
    auto& s = state();
    if (auto* e = std::get_if<MoveEvent>(&event)) {
        s.mouse = e->position;
        s.mousePresent = true;
        // The touch of each held button follows the mouse. A button whose release is pending still
        // counts as held, but touchMoved() ignores its touch.
        for (size_t b = 0; b < kButtonCount; ++b)
            if (s.buttons[b].held) touchMoved(mouseTouchId(static_cast<MouseButton>(b)), e->position);
    } else if (auto* e = std::get_if<ButtonEvent>(&event)) {
        s.mouse = e->position;
        s.mousePresent = true;
        Switch& sw = s.buttons[index(e->button)];
        if (e->down) {
            // Read before press() changes the switch. A repeated down must not begin a touch
            // again, while a press after a pending release must reach touchBegan(), which takes
            // back the touch's pending end.
            bool wasHeld = sw.held && !sw.releaseNextFrame;
            sw.press();
            if (!wasHeld) touchBegan(mouseTouchId(e->button), e->position, true);
        } else if (sw.held) {
            sw.release();
            touchEnded(mouseTouchId(e->button), TouchPhase::Ended, e->position);
        }
    } else if (auto* e = std::get_if<WheelEvent>(&event)) {
        s.wheel += e->lines;
    } else if (auto* e = std::get_if<TouchEvent>(&event)) {
        switch (e->phase) {
        case TouchPhase::Began:
            touchBegan(e->id, e->position, false);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            touchMoved(e->id, e->position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            touchEnded(e->id, e->phase, e->position);
            break;
        }
    } else if (auto* e = std::get_if<KeyEvent>(&event)) {
        s.mods = e->mods;
        if (e->down)
            s.keys[index(e->key)].press();
        else
            s.keys[index(e->key)].release();
    } else if (auto* e = std::get_if<TextEvent>(&event)) {
        s.text += e->utf8;
    } else if (auto* e = std::get_if<PadAxisEvent>(&event)) {
        if (e->axis >= 0 && e->axis < Input::kPadAxisCount)
            s.padAxes[static_cast<size_t>(e->axis)] = std::clamp(e->value, -1.f, 1.f);
    } else if (std::holds_alternative<CancelEvent>(event)) {
        // touchEnded() changes entries in place and removes none, so the loop stays valid. What
        // began in this same frame still shows its start now and lets go in the next.
        for (auto& t : s.tracked)
            if (t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled)
                touchEnded(t.touch.id, TouchPhase::Canceled, t.touch.position);
        for (auto& b : s.buttons)
            b.release();
        for (auto& k : s.keys)
            k.release();
        s.mods = {};
    }
}

} // namespace

const std::vector<Touch>& Input::touches() {
    return state().touches;
}

// When an id ended and began again within one frame, the list holds both touches and this returns
// the older, finished one.
const Touch* Input::touch(int id) {
    for (auto& t : state().touches)
        if (t.id == id) return &t;
    return nullptr;
}

glm::vec2 Input::mousePosition() {
    return state().mouse;
}
bool Input::mouseButton(MouseButton b) {
    return state().buttons[index(b)].held;
}
bool Input::mouseButtonDown(MouseButton b) {
    return state().buttons[index(b)].down;
}
bool Input::mouseButtonUp(MouseButton b) {
    return state().buttons[index(b)].up;
}
float Input::wheel() {
    return state().wheel;
}
bool Input::mousePresent() {
    return state().mousePresent;
}

bool Input::key(Key k) {
    return state().keys[index(k)].held;
}
bool Input::keyDown(Key k) {
    return state().keys[index(k)].down;
}
bool Input::keyUp(Key k) {
    return state().keys[index(k)].up;
}
bool Input::keyTyped(Key k) {
    return state().keys[index(k)].typed > 0;
}
int Input::keyTypedCount(Key k) {
    return state().keys[index(k)].typed;
}
KeyModifiers Input::modifiers() {
    return state().mods;
}
const std::string& Input::text() {
    return state().text;
}
float Input::padAxis(int axis) {
    return axis >= 0 && axis < kPadAxisCount ? state().padAxes[static_cast<size_t>(axis)] : 0;
}

void Input::pushMouseMove(glm::vec2 position) {
    state().queue.emplace_back(MoveEvent{position});
}
void Input::pushMouseButton(MouseButton b, bool down, glm::vec2 position) {
    state().queue.emplace_back(ButtonEvent{b, down, position});
}
void Input::pushWheel(float lines) {
    state().queue.emplace_back(WheelEvent{lines});
}
void Input::pushTouch(int id, TouchPhase phase, glm::vec2 position) {
    state().queue.emplace_back(TouchEvent{id, phase, position});
}
void Input::pushKey(Key k, bool down, KeyModifiers mods) {
    state().queue.emplace_back(KeyEvent{k, down, mods});
}
void Input::pushText(const std::string& utf8) {
    state().queue.emplace_back(TextEvent{utf8});
}

void Input::pushPadAxis(int axis, float value) {
    state().queue.emplace_back(PadAxisEvent{axis, value});
}

void Input::pushCancelAll() {
    state().queue.emplace_back(CancelEvent{});
}

// Call once per frame, after the events are fed and before anything is read. The old edges, deltas
// and text must be cleared before the queue is applied, or the new events would be wiped unseen.
void Input::beginFrame() {
    auto& s = state();
    std::erase_if(s.tracked, [](const TrackedTouch& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.tracked) {
        t.touch.deltaPosition = {0, 0};
        // Down at (5, 5) and up at (9, 5) before one frame: that frame shows Began at (5, 5), the
        // next shows Ended at (9, 5) with a delta of (4, 0), and the one after has no touch.
        if (t.endNextFrame) {
            t.endNextFrame = false;
            t.touch.deltaPosition = t.endPosition - t.touch.position;
            t.touch.position = t.endPosition;
            t.touch.phase = t.endPhase;
        } else {
            t.touch.phase = TouchPhase::Stationary;
        }
    }
    for (auto& b : s.buttons)
        b.beginFrame();
    for (auto& k : s.keys)
        k.beginFrame();
    // Wheel and text count per frame, whereas the mouse position, modifiers and pad axes keep
    // their last value.
    s.wheel = 0;
    s.text.clear();

    // A moved-from vector has no guaranteed content, hence the clear() that follows.
    auto queue = std::move(s.queue);
    s.queue.clear();
    for (const Event& e : queue)
        apply(e);

    s.touches.clear();
    for (auto& t : s.tracked)
        s.touches.push_back(t.touch);
}

// Forgets queued events as well, and shows no up or Ended for what was held.
void Input::reset() {
    auto& s = state();
    s = State{};
}

} // namespace zq
