// A build without back ends has no window: it opens none, has no events, and its frames are drawn by nobody. The
// window's settings are still kept, as the game reads them back, and the clipboard is the process's own.
#include "platform/device/Window.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"

namespace zq {
namespace {

WindowOptions& options() {
    static WindowOptions o;
    return o;
}

std::string& clipboard() {
    static std::string text;
    return text;
}

} // namespace

std::optional<std::string> Window::open(const WindowOptions& o) {
    options() = o;
    return "this build has no window";
}
bool Window::isOpen() {
    return false;
}
void Window::close() {}
glm::ivec2 Window::size() {
    return options().size;
}
void Window::setSize(glm::ivec2 size) {
    options().size = size;
}
bool Window::fullscreen() {
    return options().fullscreen;
}
void Window::setFullscreen(bool on) {
    options().fullscreen = on;
}
namespace {
bool screenSleepAllowed = true;
}
void Window::setScreenSleep(bool allowed) {
    screenSleepAllowed = allowed;
}
bool Window::screenSleep() {
    return screenSleepAllowed;
}
void Window::setVsync(bool on) {
    options().vsync = on;
}
int Window::msaaSamples() {
    return options().msaaSamples;
}
bool Window::softwareRenderer() {
    return false;
}
bool Window::edgeSmoothing() {
    return false;
}
void Window::setEventHandler(std::function<void(const void* event)>) {}
bool Window::pumpEvents() {
    return true;
}
void Window::present() {}
std::shared_ptr<Texture> Window::readPixels() {
    const glm::ivec2 sz = size();
    return Texture::create(sz.x, sz.y, Texture::Format::RGBA8);
}
bool Window::saveScreenshot(const std::string&) {
    return false;
}

void SdlInput::handleEvent(const void*) {}

std::string Clipboard::text() {
    return clipboard();
}
void Clipboard::setText(const std::string& utf8) {
    clipboard() = utf8;
}

} // namespace zq
