/*
 * Translates SDL events one at a time into the calls that feed Input, and serves the clipboard.
 * handleEvent() chooses by event type and converts positions to drawable pixels with the origin at
 * the bottom left before it pushes them. Two things are remembered between events: the small ids
 * of the fingers that are down, and the instance id of the one game pad in use. Events that cannot
 * be placed or translated, such as those of an unknown window, key or button, are dropped.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <map>
#include <set>

#include "platform/input/Input.h"

namespace zq {
namespace {

// SDL names fingers by device and a 64-bit id; the game sees small ids, the lowest free one for each new finger.
std::map<std::pair<SDL_TouchID, SDL_FingerID>, int>& fingers() {
    // An entry lives from finger down to finger up; losing the focus clears them all.
    static std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> map;
    return map;
}

// Returns the finger's id, or -1 when it is unknown and create is false. With ids 0 and 2 in use,
// a new finger gets 1.
int fingerIdFor(SDL_TouchID device, SDL_FingerID finger, bool create) {
    auto& map = fingers();
    auto key = std::make_pair(device, finger);
    if (auto it = map.find(key); it != map.end()) return it->second;
    if (!create) return -1;
    std::set<int> used;
    for (auto& [k, id] : map)
        used.insert(id);
    int id = 0;
    while (used.count(id))
        ++id;
    map[key] = id;
    return id;
}

// The drawable's size in pixels and its scale from window points (above 1 on high-density screens).
glm::vec2 drawable(SDL_Window* window, glm::vec2* scale) {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    // Without a usable pixel size the window size stands in, which makes the scale 1.
    if (pw <= 0 || ph <= 0) pw = w, ph = h;
    if (scale) *scale = w > 0 && h > 0 ? glm::vec2(pw, ph) / glm::vec2(w, h) : glm::vec2(1);
    return {pw, ph};
}

// Window points (origin top left) to drawable pixels with the origin bottom left, at pixel centres.
std::optional<glm::vec2> toPixels(Uint32 windowId, int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return std::nullopt;
    glm::vec2 scale;
    glm::vec2 size = drawable(window, &scale);
    // At scale 2 in a drawable 1440 high, point (10, 0) becomes (21, 1439). Without the half, the
    // top row would land on 1440, just outside the picture.
    return glm::vec2((x + 0.5f) * scale.x, size.y - (y + 0.5f) * scale.y);
}

KeyModifiers modifiers() {
    SDL_Keymod m = SDL_GetModState();
    return {(m & KMOD_SHIFT) != 0, (m & KMOD_CTRL) != 0, (m & KMOD_ALT) != 0};
}

Key translateKey(SDL_Keycode code) {
    // The range arithmetic needs the letters, digits and function keys of Key to stay in unbroken,
    // ascending runs; a new key inserted into a run would shift those behind it.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    // SDL places the keypad's 0 after its 9, so that key has its own case below.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDLK_KP_1));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_PAGEUP:
        return Key::PageUp;
    case SDLK_PAGEDOWN:
        return Key::PageDown;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_KP_0:
        return Key::Digit0;
    // The '=' key carries '+' on common layouts.
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
        return Key::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        return Key::Minus;
    default:
        return Key::Unknown;
    }
}

std::optional<MouseButton> translateButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

void handleTouch(const SDL_TouchFingerEvent& e) {
    if (e.touchId == SDL_MOUSE_TOUCHID) return;
    SDL_Window* window = SDL_GetWindowFromID(e.windowID);
    // When the event's window id leads nowhere, the window of the current GL context is used.
    if (!window) window = SDL_GL_GetCurrentWindow();
    if (!window) return;
    glm::vec2 size = drawable(window, nullptr);
    // SDL gives finger positions as fractions of the window with y downwards: (0.25, 0.25) in 1280
    // by 720 becomes (320, 540).
    glm::vec2 p{e.x * size.x, (1.f - e.y) * size.y};
    if (e.type == SDL_FINGERDOWN) {
        Input::pushTouch(fingerIdFor(e.touchId, e.fingerId, true), TouchPhase::Began, p);
        return;
    }
    int id = fingerIdFor(e.touchId, e.fingerId, false);
    // A finger without an entry, such as one still down when the focus was lost, is ignored until
    // it touches anew.
    if (id < 0) return;
    if (e.type == SDL_FINGERMOTION) {
        Input::pushTouch(id, TouchPhase::Moved, p);
    } else {
        Input::pushTouch(id, TouchPhase::Ended, p);
        // Frees the id for the next finger, so Input may see one id end and begin within the same
        // frame.
        fingers().erase({e.touchId, e.fingerId});
    }
}

// The first game pad that came (by SDL's instance id): its axes are the game's; others are ignored. Held by id,
// since SDL closes its pads itself when the window's joystick layer ends.
SDL_JoystickID& padId() {
    // -1 means that no pad is in use.
    static SDL_JoystickID id = -1;
    return id;
}
// SDL's axis range is -32768..32767.
constexpr float kAxisScale = 32767.f;

void padAdded(int deviceIndex) {
    // The id alone does not show that the pad is still open, so SDL is asked too; if it no longer
    // knows the pad, the new one takes over.
    if (padId() >= 0 && SDL_JoystickFromInstanceID(padId())) return;
    if (SDL_Joystick* pad = SDL_JoystickOpen(deviceIndex)) padId() = SDL_JoystickInstanceID(pad);
}
void padRemoved(SDL_JoystickID which) {
    if (which != padId()) return;
    if (SDL_Joystick* pad = SDL_JoystickFromInstanceID(which)) SDL_JoystickClose(pad);
    padId() = -1;
    // Input keeps an axis at its last value, so a stick held over at removal would otherwise stay
    // deflected.
    for (int a = 0; a < Input::kPadAxisCount; ++a)
        Input::pushPadAxis(a, 0);
}

} // namespace

void SdlInput::handleEvent(const void* sdlEvent) {
    const auto& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        if (auto p = toPixels(e.motion.windowID, e.motion.x, e.motion.y)) Input::pushMouseMove(*p);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        if (auto b = translateButton(e.button.button))
            if (auto p = toPixels(e.button.windowID, e.button.x, e.button.y))
                Input::pushMouseButton(*b, e.type == SDL_MOUSEBUTTONDOWN, *p);
        break;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
        float lines = e.wheel.preciseY;
        // A flipped wheel reports the opposite sign; turning it back keeps positive as away from
        // the user.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) lines = -lines;
        if (lines != 0) Input::pushWheel(lines);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleTouch(e.tfinger);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        Key k = translateKey(e.key.keysym.sym);
        // SDL repeats a held key as further key-down events, which Input counts as repeats.
        if (k != Key::Unknown) Input::pushKey(k, e.type == SDL_KEYDOWN, modifiers());
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // The ids go together with the touches they stood for; later events of those fingers
            // then find no entry.
            Input::pushCancelAll();
            fingers().clear();
        }
        break;
    case SDL_TEXTINPUT:
        Input::pushText(e.text.text);
        break;
    case SDL_JOYDEVICEADDED:
        // For this event SDL's which is a device index, while removal and axis events carry the
        // instance id. The two must not be mixed.
        padAdded(e.jdevice.which);
        break;
    case SDL_JOYDEVICEREMOVED:
        padRemoved(e.jdevice.which);
        break;
    case SDL_JOYAXISMOTION:
        // 32767 gives exactly 1, and -32768 gives about -1.00003, which Input clamps to -1.
        if (e.jaxis.which == padId()) Input::pushPadAxis(e.jaxis.axis, static_cast<float>(e.jaxis.value) / kAxisScale);
        break;
    default:
        break;
    }
}

namespace {
// Text put here is not carried over once SDL's video layer runs.
std::string& memoryClipboard() {
    static std::string text;
    return text;
}
} // namespace

// SDL's clipboard once the video layer runs (it keeps the text itself where the driver has none); before that,
// the process's own.
std::string Clipboard::text() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return memoryClipboard();
    // SDL allocates this text for the caller, so it is copied and then released with SDL_free().
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

void Clipboard::setText(const std::string& utf8) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        memoryClipboard() = utf8;
        return;
    }
    SDL_SetClipboardText(utf8.c_str());
}

} // namespace zq
