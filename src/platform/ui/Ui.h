#pragma once
// The UI toolkit's shared services: drawing every root into the canvas, the pointer and key dispatch, hit tests
// (so that 3D picking knows when the UI took a touch), keyboard focus, and lookups by name for tests.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/ui/Widget.h"

namespace zq {

class UiRoot;

namespace Ui {

// Roots of live, active UI trees in creation order.
std::vector<UiRoot*> roots();
// Kept by the roots as they are enabled and disabled.
void addRoot(UiRoot* root);
void removeRoot(UiRoot* root);

// Draws every root, in creation order; reads only.
void draw(Canvas& canvas);

// The topmost visible raycast target at a screen pixel, or nullptr.
Widget* hitTest(glm::vec2 screenPixels);
// The touch (Input's id) began over a raycast target of the UI, so the scene should not react to it.
bool pointerTaken(int touchId);
// Some pointer is over or pressing the UI this frame.
bool pointerOverUi();
// The mouse is over something of the UI that scrolls with the wheel (a list, a row of cards): this frame's wheel
// is the UI's, and the scene should not also zoom with it.
bool wheelOverScrollable();
// Where the last press, drag or release was (screen pixels): what a tapped label asks for its link.
glm::vec2 lastPointerPosition();

// Keyboard focus (text inputs take it when pressed).
UiBehaviour* focus();
void setFocus(UiBehaviour* behaviour);

// Runs the pointer and key dispatch for this frame; the first root calls it from its frame hook.
void processInput();
// Pixels a press must move before it becomes a drag.
constexpr float kDragThresholdPixels = 10;
// A second press this soon after a click and this near it makes a double click with it.
constexpr double kDoubleClickSeconds = 0.5;
constexpr float kDoubleClickPixels = kDragThresholdPixels;
// Called while a click is handled (ignored otherwise): the click ends its sequence, so that the second press of
// a double click goes to nobody, neither the UI nor the scene. A click that closes a panel calls it, so that a
// fast double click on the panel's button does not land on what the panel covered.
void endClickSequence();
// A press beginning now at this pixel would be the second one of a sequence ended by endClickSequence.
bool pressEndsClosedSequence(glm::vec2 screenPixels);
// Forgets pointers, focus and the last click sequence: the next run of the game starts with none.
void reset();

// Lookup by a path of object names ("Dialog/OK"): the first segment anywhere under an active root, each next
// one anywhere under the previous match; active objects only. Returns the widget on the last object found.
Widget* find(std::string_view path);
SceneObject* findObject(std::string_view path);
// Drawn: active, enabled, not faded out, inside its panels' clipping and on screen.
bool isVisible(const Widget& widget);
// Visible and the topmost raycast target at its centre is itself or under it.
bool isReachable(const Widget& widget);
// The plain text of every visible label at and under an object, in draw order, one per line.
std::string visibleText(const SceneObject& object);

} // namespace Ui
} // namespace zq
