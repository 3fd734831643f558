/*
 * Runs one frame in a fixed order: scene cameras, then the canvas its listeners fill, then overlay
 * cameras on top. The settings, canvas and last statistics live in one shared state.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Log.h"
#include "platform/device/Display.h"
#include "platform/device/Window.h"
#include "platform/render/gl/GlUtil.h"

namespace zq {
namespace RendererInternal {
void releaseCanvasGl();
void releaseSceneGl();
void beginSceneFrame();
// Defined in SceneRenderer.cpp without a common header, so its parameters must be changed in both
// places.
bool drawScene(bool glow, bool overlay);
} // namespace RendererInternal

namespace {

struct State {
    Signal<Canvas&> paint;
    Canvas canvas;
    Renderer::FrameStats stats;
    bool glow = true;
};

State& state() {
    static State s;
    return s;
}

} // namespace

Signal<Canvas&>& Renderer::paintCanvas() {
    return state().paint;
}
Renderer::FrameStats Renderer::lastFrameStats() {
    return state().stats;
}
void Renderer::setGlowEnabled(bool on) {
    state().glow = on;
}
bool Renderer::glowEnabled() {
    return state().glow;
}

void Renderer::drawFrame() {
    if (!GlContext::current()) return;
    auto& s = state();
    gl::counters() = {};
    // Done once per frame, not per drawScene, so that overlay cameras take further pass buffers
    // instead of rewriting those just drawn from.
    RendererInternal::beginSceneFrame();
    glm::ivec2 screen = Display::screenSize();
    // False means no camera but overlay ones, so nothing has covered the window's previous
    // contents.
    if (!RendererInternal::drawScene(s.glow, false)) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screen.x, screen.y);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    int sceneCalls = gl::counters().drawCalls;
    s.canvas.clear();
    s.canvas.setScreenSize(glm::vec2(screen));
    s.paint.emit(s.canvas);
    drawCanvas(s.canvas);
    int afterCanvas = gl::counters().drawCalls;
    RendererInternal::drawScene(s.glow, true);
    // Overlay draws count in the total but not for the canvas: 40 calls before it and 52 after
    // give 12.
    s.stats = {gl::counters().drawCalls, gl::counters().triangles, afterCanvas - sceneCalls};
}

void Renderer::finish() {
    if (GlContext::current()) glFinish();
}

void Renderer::releaseGl() {
    RendererInternal::releaseCanvasGl();
    RendererInternal::releaseSceneGl();
}

} // namespace zq
