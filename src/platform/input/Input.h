#pragma once
// Pointer, touch and key state of the current frame. The window back end (or the test driver) feeds events
// between frames; Input::beginFrame() turns them into this frame's state. Positions are pixels of the drawable with
// the origin at the bottom left, like the screen of platform/device/Display.h. Mouse buttons also appear as touches
// (ids kMouseTouchBase + button, fromMouse set) so that the UI handles one kind of pointer; readers that treat
// fingers and buttons apart skip those.
//
// A touch is Began in its first frame, Moved or Stationary after that, Ended (or Canceled) in the frame it
// lifted, and gone in the next. Nothing is lost between two frames: a touch, button or key that went down and up
// before one frame reads as down in that frame and as up in the next.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace zq {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    glm::vec2 position{0};      // pixels, origin bottom left
    glm::vec2 deltaPosition{0}; // since the last frame
    TouchPhase phase = TouchPhase::Began;
    double beganAt = 0; // real time
    bool fromMouse = false;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// The keys the game reads; text typed arrives separately as UTF-8. Letters follow the keyboard layout; the digits of
// the main row and of the keypad are one key each, and so are both plus and both minus keys. The device's back key
// is Escape.
// clang-format off
enum class Key {
    Unknown, Escape, Enter, Backspace, Delete, Tab, Left, Right, Up, Down, Home, End, PageUp, PageDown, Space,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Plus, Minus, Count
};
// clang-format on

struct KeyModifiers {
    bool shift = false, ctrl = false, alt = false;
};

namespace Input {
constexpr int kMouseTouchBase = 1000;

// Touches this frame, in the order they began.
const std::vector<Touch>& touches();
const Touch* touch(int id);

glm::vec2 mousePosition();
bool mouseButton(MouseButton b);     // held
bool mouseButtonDown(MouseButton b); // pressed this frame
bool mouseButtonUp(MouseButton b);   // released this frame
float wheel();                       // lines scrolled this frame, positive away from the user
bool mousePresent();                 // a mouse moved over the window this run

bool key(Key k);
bool keyDown(Key k);
bool keyUp(Key k);
// Went down or repeated (the key held) this frame: for editing keys such as Backspace and the arrows.
bool keyTyped(Key k);
// How often it went down or repeated this frame: a fast typist or a slow frame gives more than one.
int keyTypedCount(Key k);
KeyModifiers modifiers();
// UTF-8 text typed this frame.
const std::string& text();

// The axes of the first game pad, each -1..1 as the device reports it (the first stick's x and y, then the second
// stick's; y grows downwards); 0 without a pad or for an axis it does not have.
constexpr int kPadAxisCount = 8;
float padAxis(int axis);

// Feeding; called by the window back end or the test driver, never by the game.
void pushMouseMove(glm::vec2 position);
void pushMouseButton(MouseButton b, bool down, glm::vec2 position);
void pushWheel(float lines);
void pushTouch(int id, TouchPhase phase, glm::vec2 position);
// A down for a key already held is a repeat.
void pushKey(Key k, bool down, KeyModifiers mods = {});
void pushText(const std::string& utf8);
// A game-pad axis moved to `value` (-1..1); a pad that went away sets each of its axes to 0.
void pushPadAxis(int axis, float value);
// Everything held lets go: touches are Canceled, buttons and keys go up. For a window that lost focus, which may
// never hear of the releases.
void pushCancelAll();
void beginFrame();
void reset();
} // namespace Input

// The system clipboard while a window is open; a clipboard of the process's own before that.
namespace Clipboard {
std::string text();
void setText(const std::string& utf8);
} // namespace Clipboard

} // namespace zq
