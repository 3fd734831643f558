#pragma once
// Draws a frame into the window: every camera's view of the scene in depth order, the glow of what is emissive,
// then the 2D canvas on top. It only reads the game's state. The app installs it with
// Engine::setDrawer(Renderer::drawFrame) once the window is open; without a window it draws nothing.
#include "platform/render/Canvas.h"
#include "platform/scene/Signal.h"

namespace zq::Renderer {

void drawFrame();

// Raised in every drawn frame, after the 3D scene, with the frame's cleared canvas to fill (the UI does).
Signal<Canvas&>& paintCanvas();
// Draws a canvas over what the window holds, one draw call per batch.
void drawCanvas(const Canvas& canvas);

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int canvasDrawCalls = 0;
};
// What the last drawFrame() cost.
FrameStats lastFrameStats();

// The emissive glow (on by default).
void setGlowEnabled(bool on);
bool glowEnabled();

// Waits until the GPU has finished what was drawn (for timing the renderer).
void finish();

// Frees every GL object of the renderer; the window calls it before its context goes.
void releaseGl();

} // namespace zq::Renderer
