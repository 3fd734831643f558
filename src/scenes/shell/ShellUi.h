#pragma once
// The shell's part of every scene's UI: the touch tracker, the window manager with its veils, the eight dialogs, the
// toast, the popup messages and the waiting indicator; the scene's cover; and above the cover the layer of the dialogs
// and the finished-goals window, which must be seen and answered while the scene is covered.
//
// Build it first in a scene's set-up, before the scene's controller, so that the manager's start (which hides
// every window and dialog) runs before the controller can show one.
#include "platform/scene/SceneObject.h"

namespace zq {

class NguiWindowManager;
class Ngui_TransparentPopupPanel;
class ProcessingIndicator;
class SceneInfo;
class SceneTransitionEffect;
class UiRoot;

namespace ShellUi {

struct Handles {
    NguiWindowManager* manager = nullptr;
    // Windows go under here: above the scene's own UI, below the dialogs.
    SceneObject* windows = nullptr;
    // Above the cover: the finished-goals window (made here, with the scene's Globals) goes under it.
    SceneObject* overCover = nullptr;
    Ngui_TransparentPopupPanel* popups = nullptr;
    ProcessingIndicator* waiting = nullptr;
    SceneTransitionEffect* cover = nullptr;
    // The status column at the top centre (the maintenance badge, the connection-problem indicator); a scene
    // whose top panels reach lower moves it down.
    SceneObject* status = nullptr;
};

// With a SceneInfo (a scene of the game, after the login), the cover becomes its standard cover and shows a loading
// hint, and the scene gets the watchdogs of time away and of the connection with the status column they show in.
Handles build(SceneInfo* sceneInfo = nullptr);
// Moves the status column's top to `top` units under the top of the safe area.
void placeStatus(const Handles& h, float top);

} // namespace ShellUi
} // namespace zq
