#pragma once
// Turns the window's SDL events into Input's feeding calls. The event arrives as an opaque pointer (an SDL_Event)
// so that nothing above the engine sees SDL.
namespace zq::SdlInput {

// Translates one event. Touches that SDL makes up from the mouse, and mouse events it makes up from touches, are
// dropped: Input itself shows the mouse as a touch.
void handleEvent(const void* sdlEvent);

} // namespace zq::SdlInput
