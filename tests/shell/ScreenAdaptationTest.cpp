// The UI roots' height from the screen's physical size, and widgets moved out of cutouts into the safe area.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiRoot.h"
#include "shell/ui/LabelCrispiness.h"
#include "shell/ui/Ngui_AdjustRootToScreenSize_New.h"
#include "shell/ui/ScreenCutoutsHelper.h"
#include "shell/ui/ShiftUIWidget.h"

namespace zq::test {
namespace {

class ScreenAdaptationTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        root = &Engine::createObject("UI").addComponent<UiRoot>();
    }
    UiRoot* root = nullptr;
};

TEST_F(ScreenAdaptationTest, TheRootHeightFollowsTheDiagonalWithinItsBounds) {
    struct Case {
        glm::ivec2 size;
        float dpi;
        int newHeight, oldHeight;
    } cases[] = {
        {{1920, 1080}, 320, 749, 570},  // a 6.9 inch phone
        {{2400, 1080}, 400, 740, 540},  // a tall phone: both lower bounds
        {{2732, 2048}, 264, 1200, 900}, // a 12.9 inch tablet
        {{1280, 720}, 96, 900, 675},    // a desktop screen, beyond both control ranges
        {{1280, 720}, 0, 782, 720},     // a display without a dpi: the middle diagonal, the old root unchanged
    };
    for (const Case& c : cases) {
        Display::setScreen(c.size, c.dpi);
        root->setVirtualHeight(720);
        auto& adapter = Engine::createObject("Adapt").addComponent<Ngui_AdjustRootToScreenSize_New>();
        EXPECT_EQ(adapter.Rescale(float(c.size.x), float(c.size.y)), c.newHeight) << c.size.x;
        EXPECT_FLOAT_EQ(root->virtualHeight(), float(c.newHeight));
        root->setVirtualHeight(720);
        Engine::createObject("Old").addComponent<Ngui_AdjustRootToScreenSize>().Rescale();
        EXPECT_FLOAT_EQ(root->virtualHeight(), float(c.oldHeight)) << c.size.x;
    }
}

TEST_F(ScreenAdaptationTest, AWidgetLeavesACutoutAndStaysInTheSafeAreaWithoutShiftsAddingUp) {
    // 1280 x 720 pixels, root 720 high: one unit a pixel, the origin at the centre.
    Display::setSafeArea({100, 0, 1180, 720}, {{0, 300, 80, 120}});
    auto& left = Engine::createObject("Left", &root->object()).addComponent<Widget>();
    left.setSize({100, 60});
    left.object().setLocalPosition({-600, 0, 0}); // spans -650..-550; the cutout is -640..-560
    auto& shift = left.object().addComponent<ShiftUIWidget>();
    frame();
    // The altered safe area starts at 50 px (-590); the cutout's right edge at -560 pushes further.
    EXPECT_FLOAT_EQ(left.rect().x, -560);
    shift.Shift();
    shift.Shift();
    EXPECT_FLOAT_EQ(left.rect().x, -560);

    auto& right = Engine::createObject("Right", &root->object()).addComponent<Widget>();
    right.setSize({100, 60});
    right.object().setLocalPosition({620, 0, 0}); // beyond the right edge at 640
    auto& fixed = right.object().addComponent<ShiftUIWidget>();
    frame();
    EXPECT_FLOAT_EQ(right.rect().x + right.rect().w, 640);
    fixed.shiftHorizontally = false;
    fixed.Shift();
    EXPECT_FLOAT_EQ(right.object().localPosition().x, 620) << "not moved sideways when it may not be";
}

TEST_F(ScreenAdaptationTest, ACutoutIsLeftSidewaysFirstAndUpOrDownOnlyWhenThatIsNotEnough) {
    UiBox cutout{{0, 0, 0}, {50, 50, 0}};
    UiBox b{{-40, -10, 0}, {20, 20, 0}};
    glm::vec2 s = ScreenCutoutsHelper::GetMinimalRequiredShift({0, 0}, cutout, b, true, false);
    EXPECT_EQ(s, glm::vec2(110, 0));
    s = ScreenCutoutsHelper::GetMinimalRequiredShift({0, 0}, cutout, b, false, true);
    EXPECT_EQ(s, glm::vec2(0, 80)) << "below the centre: goes above the cutout";
    EXPECT_TRUE(ScreenCutoutsHelper::BoundsIntersectOnScreen({{0, 0, 5}, {1, 1, 0}}, {{2, 0, -5}, {1, 1, 0}}));
}

TEST_F(ScreenAdaptationTest, ASharperLabelKeepsItsSizeOnScreenAndIsCorrectedOnce) {
    auto& label = Engine::createObject("Chat", &root->object()).addComponent<Label>();
    label.setFontSize(20);
    label.setOverflow(Label::Overflow::ResizeHeight);
    label.setSize({200, 40});
    label.object().setLocalPosition({10, 20, 0});
    MyCrispinessCorrection(label);
    MyCrispinessCorrection(label);
    EXPECT_FLOAT_EQ(label.fontSize(), 80);
    EXPECT_FLOAT_EQ(label.object().localScale().x, 0.25f);
    EXPECT_FLOAT_EQ(label.size().x, 800);
    EXPECT_EQ(label.object().localPosition(), glm::vec3(10, 20, 0));

    auto& big = Engine::createObject("Big", &root->object()).addComponent<Label>();
    big.setFontSize(80);
    MyCrispinessCorrection(big);
    EXPECT_FLOAT_EQ(big.fontSize(), 256);
}

} // namespace
} // namespace zq::test
