/*
 * Checks that a new window size reaches the display and the drawn frame, and that a screenshot
 * that cannot be saved returns false.
 */
#include "../render/RenderFixture.h"
#include "platform/device/Display.h"
#include "platform/render/Renderer.h"
#include "support/ExpectedErrors.h"

namespace zq::test {
namespace {

class WindowTest : public RenderFixture {};

TEST_F(WindowTest, ResizingChangesTheDrawableTheDisplayAndTheFrame) {
    Window::setSize({400, 300});
    EXPECT_EQ(Window::size(), glm::ivec2(400, 300));
    EXPECT_EQ(Display::screenSize(), glm::ivec2(400, 300));
    // The square fills the corner from 390, 290 to 400, 300, so the pixel read at 395, 295 exists
    // and is green only if the frame has really grown to the new size.
    auto connection = Renderer::paintCanvas().connect([](Canvas& c) { c.rect({390, 290, 10, 10}, {0, 1, 0, 1}); });
    Renderer::drawFrame();
    auto frame = Window::readPixels();
    EXPECT_EQ(frame->width(), 400);
    EXPECT_TRUE(near(pixel(*frame, 395, 295), {0, 255, 0}));
    Window::present();
}

TEST_F(WindowTest, AScreenshotThatCannotBeWrittenIsAnErrorNotACrash) {
    ExpectError expected("cannot write screenshot");
    EXPECT_FALSE(Window::saveScreenshot("/nonexistent-folder/shot.png"));
}

} // namespace
} // namespace zq::test
