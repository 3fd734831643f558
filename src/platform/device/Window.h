#pragma once
// The game's one window and its GL context. Without a window (tests, the server) the game runs the same and draws
// nothing; with SDL's offscreen video driver it draws into memory, so tests can take screenshots.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace zq {

struct WindowOptions {
    std::string title = "Zerlinq";
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    bool offscreen = false; // draw into memory (SDL's offscreen driver); no events from a desktop
    int msaaSamples = 4;    // 0 or 1: none; a software renderer smooths edges instead (see edgeSmoothing)
    bool vsync = true;
};

namespace Window {

// Opens the window and makes its context current. Returns an error line when no usable display or GL ES 3 exists.
std::optional<std::string> open(const WindowOptions& options);
bool isOpen();
void close();

// Size of the drawable in pixels (the UI's screen size).
glm::ivec2 size();
void setSize(glm::ivec2 size);
bool fullscreen();
void setFullscreen(bool on);
void setVsync(bool on);
// Whether the display may dim and sleep while the game runs (the system's setting); off keeps it awake.
void setScreenSleep(bool allowed);
bool screenSleep();
// Samples per pixel of the 3D scene (0 or 1: none), as opened. A software renderer (no GPU) takes none where
// more were asked for, since each sample multiplies its fill several times over, and smooths the scene's edges
// in one pass over the finished picture instead.
int msaaSamples();
// The context draws on the CPU (no GPU): the renderer then hands its work over in parts (see SceneRenderer).
bool softwareRenderer();
bool edgeSmoothing();

// Each platform event (an SDL_Event, as an opaque pointer) goes to the handler before the window's own handling of
// resizes, focus and quit; the input layer translates it.
void setEventHandler(std::function<void(const void* event)> handler);
// Reads pending events; returns false once the user asked to close the window.
bool pumpEvents();

// Shows the frame drawn since the last call.
void present();
// The frame drawn since the last present, read back (rows bottom first, as in every texture). Call it before
// present(): afterwards a desktop window's buffer is undefined.
std::shared_ptr<Texture> readPixels();
// Writes the last drawn frame as PNG; false with a logged error on failure.
bool saveScreenshot(const std::string& path);

} // namespace Window
} // namespace zq
