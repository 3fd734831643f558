/*
 * Checks that Sprites runs a registered drawing only when one of its names is looked up, and that
 * one run can supply several sprites.
 */
#include <gtest/gtest.h>

#include "platform/ui/Sprites.h"

namespace zq::test {
namespace {

class SpritesTest : public ::testing::Test {
protected:
    // The sprites are held statically, so they are cleared for the next test to start with none.
    void TearDown() override { Sprites::clear(); }
};

TEST_F(SpritesTest, ASpriteDrawnLaterIsDrawnOnceWhenFirstLookedUpWithWhatItsDrawingAdds) {
    int drawings = 0;
    auto draw = [&drawings] {
        ++drawings;
        Sprites::add("picture", Image(4, 2));
        Sprites::add("picture_wire", Image(4, 2), 2);
    };
    Sprites::addLater("picture", draw);
    Sprites::addLater("picture_wire", draw);
    EXPECT_EQ(drawings, 0);
    // Names are listed before anything is drawn, and listing them draws nothing.
    EXPECT_EQ(Sprites::names(), (std::vector<std::string>{"picture", "picture_wire"}));

    const SpriteFrame* wire = Sprites::find("picture_wire");
    ASSERT_NE(wire, nullptr);
    // The image is 4 by 2 and was added with a scale of 2, so the sprite measures 2 by 1.
    EXPECT_EQ(wire->size, glm::vec2(2, 1));
    EXPECT_TRUE(Sprites::has("picture"));
    EXPECT_EQ(drawings, 1) << "one drawing made both";

    // Once there, a sprite stays as drawn; one whose drawing adds nothing is missing, and not drawn again.
    Sprites::addLater("picture", draw);
    EXPECT_NE(Sprites::find("picture"), nullptr);
    int empty = 0;
    Sprites::addLater("nothing", [&empty] { ++empty; });
    EXPECT_EQ(Sprites::find("nothing"), nullptr);
    EXPECT_FALSE(Sprites::has("nothing"));
    EXPECT_EQ(drawings, 1);
    EXPECT_EQ(empty, 1);
}

} // namespace
} // namespace zq::test
