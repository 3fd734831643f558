/*
 * Hands hand-made SDL events to the SDL input handler and checks what comes out of the
 * platform-neutral input after beginFrame. The helpers fill in just the event fields a test needs
 * and pass the event on directly, without SDL's queue. One offscreen window of 1000 by 500 serves
 * all the tests, and its size is what the expected pixel positions are worked out from.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

#include "platform/input/Input.h"

namespace zq {
namespace {

class SdlInputTest : public ::testing::Test {
protected:
    // A window of SDL's offscreen driver gives the events a real window to refer to.
    static void SetUpTestSuite() {
        // The driver hint has to be set before the video subsystem starts, as SDL picks its driver
        // then.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("input", 0, 0, 1000, 500, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    static void TearDownTestSuite() {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }

    static Uint32 windowId() { return SDL_GetWindowID(window); }
    // SDL gives finger positions as fractions of the window, from 0 to 1, with y growing
    // downwards. The default device is an ordinary number, unlike the id SDL reserves for touches
    // made from the mouse.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = windowId();
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SdlInput::handleEvent(&e);
    }
    static void key(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        SdlInput::handleEvent(&e);
    }
    static inline SDL_Window* window = nullptr;
};

TEST_F(SdlInputTest, FingersGetSmallIdsAndBottomLeftPixels) {
    finger(SDL_FINGERDOWN, 9000, 0.25f, 0.2f);
    // This id does not fit in 32 bits, so it must not be cut down on its way to the small id.
    finger(SDL_FINGERDOWN, 12345678901, 0.5f, 0.5f);
    Input::beginFrame();
    ASSERT_EQ(Input::touches().size(), 2u);
    EXPECT_EQ(Input::touches()[0].id, 0);
    EXPECT_EQ(Input::touches()[1].id, 1);
    EXPECT_FLOAT_EQ(Input::touches()[0].position.x, 250);
    // 0.2 from the top is 100 of 500 pixels; measured from the bottom that is 400.
    EXPECT_FLOAT_EQ(Input::touches()[0].position.y, 400);

    finger(SDL_FINGERUP, 9000, 0.25f, 0.2f);
    Input::beginFrame();
    // The first frame reports the finger as ended and the second drops it; the other finger still
    // holds id 1.
    Input::beginFrame();
    finger(SDL_FINGERDOWN, 555, 0.1f, 0.1f);
    Input::beginFrame();
    EXPECT_NE(Input::touch(0), nullptr) << "the freed id is taken again";
}

// SDL can turn mouse input into touches and touches into mouse input, and marks both with reserved
// ids. Taking them in would count one action twice.
TEST_F(SdlInputTest, EventsSdlMakesUpAreDropped) {
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    SdlInput::handleEvent(&e);
    Input::beginFrame();
    EXPECT_TRUE(Input::touches().empty());
    EXPECT_FALSE(Input::mouseButton(MouseButton::Left));
}

TEST_F(SdlInputTest, MouseAndWheel) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = windowId();
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 10;
    e.button.y = 0;
    SdlInput::handleEvent(&e);
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.preciseY = 2;
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SdlInput::handleEvent(&w);
    Input::beginFrame();
    EXPECT_TRUE(Input::mouseButton(MouseButton::Right));
    // The position is the centre of the pixel: 10 + 0.5 across, and 500 - 0 - 0.5 = 499.5 up from
    // the bottom.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10.5f, 499.5f));
    // A flipped wheel reports its amount with the sign reversed, so 2 becomes -2.
    EXPECT_FLOAT_EQ(Input::wheel(), -2);
}

TEST_F(SdlInputTest, KeysMapByMeaning) {
    // Several SDL keys may share one meaning, such as the keypad's plus and the equals key.
    const std::vector<std::pair<SDL_Keycode, Key>> cases = {
        {SDLK_ESCAPE, Key::Escape},  {SDLK_AC_BACK, Key::Escape}, {SDLK_KP_ENTER, Key::Enter}, {SDLK_r, Key::R},
        {SDLK_7, Key::Digit7},       {SDLK_KP_3, Key::Digit3},    {SDLK_KP_PLUS, Key::Plus},   {SDLK_EQUALS, Key::Plus},
        {SDLK_KP_MINUS, Key::Minus}, {SDLK_F12, Key::F12},
    };
    for (auto [code, expected] : cases) {
        key(code, true);
        Input::beginFrame();
        EXPECT_TRUE(Input::keyDown(expected)) << SDL_GetKeyName(code);
        // The release matters for neighbours with the same meaning: if Escape were still held, the
        // back key would count as a repeat and keyDown would be false.
        key(code, false);
        Input::beginFrame();
    }
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfHeldFingers) {
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    Input::beginFrame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SdlInput::handleEvent(&e);
    Input::beginFrame();
    // No finger-up event was sent; the focus event alone ends the touch.
    EXPECT_EQ(Input::touches().at(0).phase, TouchPhase::Canceled);
}

TEST_F(SdlInputTest, TextInputArrivesAsUtf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL carries the text in a fixed array inside the event, so it is copied with a bound.
    SDL_strlcpy(e.text.text, "é€", sizeof e.text.text);
    SdlInput::handleEvent(&e);
    Input::beginFrame();
    EXPECT_EQ(Input::text(), "é€");
}

} // namespace
} // namespace zq
