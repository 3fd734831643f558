/*
 * Sets a screen and a safe area by hand and checks what the display reports back.
 */
#include <gtest/gtest.h>

#include "platform/device/Display.h"

namespace zq {
namespace {

TEST(DisplayTest, SafeAreaDefaultsToTheScreenAndStaysInsideIt) {
    Display::clearSafeArea();
    Display::setScreen({2400, 1080}, 0);
    EXPECT_EQ(Display::dpi(), 0) << "a display without a dpi is not given one";
    Rect full = Display::safeArea();
    EXPECT_EQ(full.w, 2400);
    EXPECT_EQ(full.h, 1080);

    // The area given ends at x 2290 and is 1200 high; cut to the 2400 by 1080 screen it starts at
    // 0, is 2290 wide and 1080 high.
    Display::setSafeArea({-10, 0, 2300, 1200}, {{0, 440, 90, 200}});
    Rect safe = Display::safeArea();
    EXPECT_EQ(safe.x, 0);
    EXPECT_EQ(safe.w, 2290);
    EXPECT_EQ(safe.h, 1080);
    ASSERT_EQ(Display::cutouts().size(), 1u);

    Display::clearSafeArea();
    EXPECT_TRUE(Display::cutouts().empty());
    EXPECT_EQ(Display::safeArea().w, 2400);
}

} // namespace
} // namespace zq
