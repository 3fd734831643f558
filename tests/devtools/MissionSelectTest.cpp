// The mission list's scrolling: a drag moves the list by its vertical pixels, sharper when it is diagonal, and the
// list stays within its rows even when they do not fill the screen.
#include <gtest/gtest.h>

#include "devtools/MissionSelectControls.h"

namespace zq::test {
namespace {

using M = MissionSelectControls;

TEST(MissionSelectTest, ADiagonalDragScrollsFurtherThanAVerticalOne) {
    struct Case {
        float dx, dy, step;
    };
    for (Case c : {Case{0, 10, 10}, Case{0, -10, -10}, Case{10, 10, 100}, Case{30, -10, -100}, Case{5, 10, 31.6227766f},
                   Case{10, 0, 0}})
        EXPECT_NEAR(M::ScrollStep(c.dx, c.dy), c.step, 1e-3) << c.dx << "," << c.dy;
}

TEST(MissionSelectTest, TheListStaysWithinItsRowsEvenWhenTheyDoNotFillTheScreen) {
    // 48-pixel rows on a 720-pixel screen: 40 missions reach 1268 past the top, 3 missions not even the screen.
    struct Case {
        float y;
        int missions;
        float kept;
    };
    for (Case c : {Case{-50, 40, 20}, Case{5000, 40, 48 + 48 * 40 - 720 + 20}, Case{300, 40, 300}, Case{300, 3, 20},
                   Case{-10, 3, 20}, Case{20, 0, 20}})
        EXPECT_EQ(M::ClampedScroll(c.y, 48, c.missions, 720), c.kept) << c.y << " with " << c.missions;
}

} // namespace
} // namespace zq::test
