/*
 * Owns the single SDL window and its OpenGL ES context, held in one static state that all the
 * functions share. open sets up SDL, window and context in that order and close takes them down in
 * reverse; a failed open cleans up after itself and returns the reason as text. While the window
 * is open, pumpEvents passes events to the handler and the engine, and present swaps the finished
 * picture in. Changes of size are reported to Display, so that the layout follows.
 */
#include "platform/device/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/device/Display.h"
#include "platform/render/GlContext.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"

namespace zq {
namespace {

// The options outlive the window: close leaves them and the event handler in place, and size falls
// back on them while no window is open.
struct State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    WindowOptions options;
    bool softwareRenderer = false;
    bool screenSleep = true;
    std::function<void(const void*)> handler;
};

State& state() {
    static State s;
    return s;
}

void updateDisplay() {
    auto& s = state();
    if (!s.window) return;
    // An offscreen window stands for the desktop screen the game is laid out for; a real display that reports
    // no dpi keeps 0, and the layout then takes its middle size.
    float dpi = Display::kDefaultDpi;
    if (!s.options.offscreen) {
        float ddpi = 0;
        int index = SDL_GetWindowDisplayIndex(s.window);
        // A failed query, an unknown display index or a value that is not positive all end as 0.
        dpi = index >= 0 && SDL_GetDisplayDPI(index, &ddpi, nullptr, nullptr) == 0 && ddpi > 0 ? ddpi : 0;
    }
    Display::setScreen(Window::size(), dpi);
}

// The SDL error is read before close, whose own SDL calls could replace it. Each failure after the
// video system has started goes through here, and close copes with a window or context that was
// not made yet.
std::string fail(const std::string& what) {
    std::string line = what + ": " + SDL_GetError();
    Window::close();
    return line;
}

// Renderers that draw on the CPU, by the names their drivers give.
bool isSoftwareRenderer(const char* renderer) {
    // Matches part of the name, since drivers add details around it. A null name counts as
    // hardware.
    std::string name = renderer ? renderer : "";
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

} // namespace

// Returns nothing on success and the error text on failure.
std::optional<std::string> Window::open(const WindowOptions& options) {
    auto& s = state();
    // Opening again replaces the window, together with its context and GL objects.
    if (s.window) close();
    s.options = options;
    // The hint has to be set before the video system starts, because that is when SDL picks its
    // driver.
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return "no usable display: " + std::string(SDL_GetError());
    // Without a desktop SDL falls back to drawing into memory; a player would see nothing.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options.offscreen && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return "no usable display (is DISPLAY or WAYLAND_DISPLAY set?)";
    }
    // Game pads are optional: without the joystick layer the game reads none.
    if (!options.offscreen && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        Log::warning("no game pads: {}", SDL_GetError());
    // These attributes take effect only for windows and contexts created after them, so they come
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // The scene is drawn into its own multisampled buffers; the window only receives the finished picture.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    // HIGHDPI asks for a drawable in real pixels, which may then be larger than the window's size
    // in screen units.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                                options.size.y, flags);
    if (!s.window) return fail("cannot open a window");
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) return fail("no OpenGL ES 3 context");
    if (SDL_GL_MakeCurrent(s.window, s.context) != 0) return fail("cannot use the OpenGL ES context");
    // Marked current only now that GL calls can work; the renderer name below needs the context
    // too.
    GlContext::setCurrent(true);
    s.softwareRenderer = isSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // Must follow the context's creation, as setVsync sets no swap interval without one.
    setVsync(options.vsync);
    // Lets typed characters arrive as text events for the event handler.
    SDL_StartTextInput();
    updateDisplay();
    Log::info("window {}x{} ({}, {})", size().x, size().y, SDL_GetCurrentVideoDriver(),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return std::nullopt;
}

bool Window::isOpen() {
    return state().window != nullptr;
}

void Window::close() {
    auto& s = state();
    // GL objects are released while the context that owns them still exists; after that the
    // context goes, and the window last.
    if (s.context) {
        Renderer::releaseGl();
        GlContext::setCurrent(false);
        SDL_GL_DeleteContext(s.context);
        s.context = nullptr;
    }
    if (s.window) {
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
    }
    // Game pads are optional, so the joystick layer is shut down only if it is running.
    if (SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() {
    auto& s = state();
    if (!s.window) return s.options.size;
    // Counts pixels, not screen units: on a display scaled by 2, an 800x600 window gives
    // 1600x1200.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(s.window, &w, &h);
    return {w, h};
}

void Window::setSize(glm::ivec2 size) {
    auto& s = state();
    s.options.size = size;
    if (!s.window) return;
    // This call takes screen units, so size() may afterwards report more than was asked for.
    SDL_SetWindowSize(s.window, size.x, size.y);
    updateDisplay();
}

bool Window::fullscreen() {
    return state().options.fullscreen;
}

void Window::setFullscreen(bool on) {
    auto& s = state();
    s.options.fullscreen = on;
    if (!s.window) return;
    // The desktop kind of full screen keeps the display's current mode and stretches the window
    // over it; 0 goes back to a normal window.
    if (SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warning("cannot switch full screen: {}", SDL_GetError());
    updateDisplay();
}

void Window::setScreenSleep(bool allowed) {
    state().screenSleep = allowed;
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}
bool Window::screenSleep() {
    return state().screenSleep;
}

void Window::setVsync(bool on) {
    auto& s = state();
    s.options.vsync = on;
    // Adaptive sync first; a driver that lacks it takes plain sync.
    if (s.context && on && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    // The interval belongs to the current context; without one, only the option changes.
    if (s.context && !on) SDL_GL_SetSwapInterval(0);
}

// Drawing on the CPU turns multisampling off, and edgeSmoothing takes its place. With the option
// at 4, a hardware renderer gives 4 samples and no smoothing, a software one 0 samples and
// smoothing; with the option at 1, neither smooths.
int Window::msaaSamples() {
    return state().softwareRenderer ? 0 : state().options.msaaSamples;
}

bool Window::softwareRenderer() {
    return state().softwareRenderer;
}

bool Window::edgeSmoothing() {
    return state().softwareRenderer && state().options.msaaSamples > 1;
}

void Window::setEventHandler(std::function<void(const void* event)> handler) {
    state().handler = std::move(handler);
}

// Returns false once the player asks to quit or close, but still empties the queue first. The
// window itself stays open; closing it is left to the caller.
bool Window::pumpEvents() {
    auto& s = state();
    if (!s.window) return true;
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (s.handler) {
            // Runs a copy, so a handler that calls setEventHandler does not destroy the function
            // being run.
            auto handler = s.handler;
            handler(&e);
        }
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Engine::notifyVisible(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Engine::notifyVisible(true);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            // Sent for sizes changed by the player and by the program alike, so the display data
            // follows both.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                updateDisplay();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                Engine::notifyFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                Engine::notifyFocus(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                Engine::notifyVisible(false);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                Engine::notifyVisible(true);
                break;
            case SDL_WINDOWEVENT_CLOSE:
                open = false;
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
    return open;
}

void Window::present() {
    if (state().window) SDL_GL_SwapWindow(state().window);
}

std::shared_ptr<Texture> Window::readPixels() {
    glm::ivec2 sz = size();
    // Zero-filled, so without a window the result is a blank picture of the size in the options.
    std::vector<uint8_t> pixels(static_cast<size_t>(sz.x) * sz.y * 4);
    if (isOpen()) {
        // Framebuffer 0 is the window's own, and it stays bound afterwards. Rows come back bottom
        // first.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, sz.x, sz.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    return Texture::create(sz.x, sz.y, Texture::Format::RGBA8, pixels.data());
}

bool Window::saveScreenshot(const std::string& path) {
    auto shot = readPixels();
    int w = shot->width(), h = shot->height();
    // PNG rows go top first; the frame's rows bottom first.
    std::vector<uint8_t> flipped(shot->pixels().size());
    // Row y takes source row h - 1 - y: with 4 rows, row 0 is filled from row 3. Every fourth byte
    // is alpha.
    for (int y = 0; y < h; ++y) {
        // Alpha forced opaque: what the player sees has none.
        const uint8_t* src = &shot->pixels()[static_cast<size_t>(h - 1 - y) * w * 4];
        uint8_t* dst = &flipped[static_cast<size_t>(y) * w * 4];
        for (int x = 0; x < w * 4; ++x)
            dst[x] = (x % 4 == 3) ? 255 : src[x];
    }
    // The surface borrows the memory of flipped instead of copying it, so the vector must live
    // until the surface is freed. On a little-endian machine ABGR8888 means the bytes lie in the
    // order R, G, B, A, as they were read.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        Log::error("cannot make a screenshot surface: {}", SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) Log::error("cannot write screenshot {}: {}", path, IMG_GetError());
    return ok;
}

} // namespace zq
