/*
 * Feeds touches, mouse moves and wheel turns to widgets and checks what buttons, scroll views and
 * a slider make of them. Buttons log their clicks in a list held by the fixture, which is how the
 * tests tell a tap from a drag. Springs and momentum need time to pass, so those tests run frames
 * between the input and the check. Positions are in UI units, and px converts them where a test
 * calls the input or hit test functions directly.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Ui.h"

namespace zq {
namespace {

class PointerTest : public test::UiFixture {
protected:
    Button& button(const std::string& name, Rect r, SceneObject* parent = nullptr) {
        auto& w = widget(name, r, parent);
        auto& b = w.object().addComponent<Button>();
        // The handler copies the name, as the reference may not outlast this call, and writes to
        // the fixture, so it must not run after the fixture is gone.
        b.clicked().connectForever([this, name] { clicks.push_back(name); });
        return b;
    }
    std::vector<std::string> clicks;
};

TEST_F(PointerTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    auto& ok = button("OK", {0, 0, 100, 60});
    button("Cancel", {200, 0, 100, 60});
    tap({50, 30});
    EXPECT_EQ(clicks, std::vector<std::string>{"OK"});
    EXPECT_TRUE(Ui::pointerTaken(1));

    touch(TouchPhase::Began, {50, 30});
    // The press was on OK and the release is on Cancel, so neither may click.
    touch(TouchPhase::Moved, {250, 30});
    touch(TouchPhase::Ended, {250, 30});
    EXPECT_EQ(clicks.size(), 1u) << "released over another button";

    ok.setInteractable(false);
    tap({50, 30});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(Ui::pointerTaken(1)) << "a disabled button still takes the pointer";

    tap({-300, -300});
    EXPECT_FALSE(Ui::pointerTaken(1));
}

TEST_F(PointerTest, PressSinksTheFaceAndReleaseLiftsIt) {
    auto& b = button("B", {0, 0, 100, 60});
    auto& face = Engine::createObject("Face", &b.object());
    b.setPressMotion(&face, {0, -3});
    touch(TouchPhase::Began, {50, 30});
    EXPECT_EQ(b.state(), Button::State::Pressed);
    // The face moves over time. Six frames of 0.02 give it 0.12 to arrive, both going down and
    // coming back.
    for (int i = 0; i < 6; ++i)
        frame(0.02);
    EXPECT_NEAR(face.localPosition().y, -3, 1e-4f);
    touch(TouchPhase::Ended, {50, 30});
    for (int i = 0; i < 6; ++i)
        frame(0.02);
    EXPECT_NEAR(face.localPosition().y, 0, 1e-4f);
}

TEST_F(PointerTest, HoverFollowsTheMouse) {
    auto& b = button("B", {0, 0, 100, 60});
    // The second colour is the one for hovering, which the green below confirms.
    b.setColors({1, 1, 1, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0.5f, 0.5f, 0.5f, 1});
    // The move is only queued here; the button's state is read after the next frame.
    Input::pushMouseMove(px({50, 30}));
    frame();
    EXPECT_EQ(b.state(), Button::State::Hover);
    EXPECT_EQ(b.object().getComponent<Widget>()->color(), glm::vec4(0, 1, 0, 1));
    Input::pushMouseMove(px({500, 30}));
    frame();
    EXPECT_EQ(b.state(), Button::State::Normal);
}

class ScrollTest : public PointerTest {
protected:
    // A list of ten rows of 50 units under a view 200 high, rows going down from its top.
    void SetUp() override {
        // The base fixture has to be set up before widgets can be made.
        PointerTest::SetUp();
        view = &widget<ScrollView>("List", {-100, -100, 200, 200});
        for (int i = 0; i < 10; ++i) {
            auto& row = button("Row" + std::to_string(i), {}, &view->object());
            auto* w = row.object().getComponent<Widget>();
            // With the pivot at the top left, a row's position is its top edge. Row 0 has its top
            // at 200 and row 9 at -250, so the rows span 500 and can scroll by 500 - 200 = 300.
            w->setPivot({0, 1});
            w->setSize({200, 50});
            row.object().setLocalPosition({0, 200 - 50.f * static_cast<float>(i), 0});
        }
        frame();
    }
    // Runs 180 frames, which the tests count on being enough for momentum and springs to come to
    // rest.
    void settle() {
        for (int i = 0; i < 180; ++i)
            frame();
    }
    ScrollView* view = nullptr;
};

TEST_F(ScrollTest, DraggingScrollsInsteadOfClicking) {
    touch(TouchPhase::Began, {0, 75});
    touch(TouchPhase::Moved, {0, 105});
    touch(TouchPhase::Moved, {0, 175});
    // The finger went from 75 to 175, so the offset is the full 100: the first move of 30 that
    // began the drag is not lost.
    EXPECT_NEAR(view->offset().y, 100, 1e-3f) << "the content follows the finger";
    touch(TouchPhase::Ended, {0, 175});
    EXPECT_TRUE(clicks.empty());
    settle();
    EXPECT_GE(view->offset().y, 100) << "momentum carries on";
    EXPECT_LE(view->offset().y, 300) << "and stops at the bottom of the content";
    // The tap comes after the scrolling has settled, and shows that the drag left nothing behind
    // that blocks clicks.
    tap({0, 75});
    EXPECT_FALSE(clicks.empty()) << "a tap still clicks a row";
}

TEST_F(ScrollTest, ContentSpringsBackIntoView) {
    touch(TouchPhase::Began, {0, 0});
    // Pulling down at the top of the list takes the offset below 0, which is allowed while
    // dragging and undone by the spring.
    touch(TouchPhase::Moved, {0, -60});
    touch(TouchPhase::Stationary, {0, -60});
    touch(TouchPhase::Ended, {0, -60});
    EXPECT_LT(view->offset().y, 0) << "pulled past the top";
    settle();
    EXPECT_NEAR(view->offset().y, 0, 0.1f);
    EXPECT_FALSE(view->springing());
}

TEST_F(ScrollTest, WheelAndSpringMoveWithinBounds) {
    Input::pushMouseMove(px({0, 0}));
    // A negative turn raises the offset, by a fixed number of units for each line.
    Input::pushWheel(-2); // towards the user: further down the list
    frame();
    EXPECT_NEAR(view->offset().y, 2 * ScrollView::kWheelUnitsPerLine, 1e-3f);
    // A turn far beyond the content stops at the limit at once and does not overshoot as a drag
    // may.
    Input::pushWheel(-100);
    frame();
    EXPECT_NEAR(view->offset().y, 300, 1e-3f) << "500 of content in a view of 200";

    view->springTo({0, 150}, 8);
    // After a short frame the view must be on its way, strictly between 300 and 150, which rules
    // out a jump to the target.
    frame(0.1);
    EXPECT_GT(view->offset().y, 150);
    EXPECT_LT(view->offset().y, 300);
    settle();
    EXPECT_NEAR(view->offset().y, 150, 0.1f);
    // Resetting takes effect at once, with no frame in between.
    view->resetPosition();
    EXPECT_EQ(view->offset(), glm::vec2(0));
    // The view ends at y 100, so 140 is outside it.
    EXPECT_EQ(Ui::hitTest(px({0, 140})), nullptr) << "rows scrolled out are clipped";
}

TEST_F(PointerTest, DragHandleScrollsAViewElsewhereSideways) {
    auto& strip = widget<ScrollView>("Strip", {-100, 0, 200, 60});
    strip.setMovement(ScrollView::Movement::Horizontal);
    for (int i = 0; i < 5; ++i) {
        // Five items of 100 make a row of 500 in a strip of 200, so the offset can run from 0 down
        // to -300.
        auto& item = widget("Item" + std::to_string(i), {}, &strip.object());
        item.setPivot({0, 0});
        item.setSize({100, 60});
        item.object().setLocalPosition({-100 + 100.f * static_cast<float>(i), -30, 0});
    }
    // The handle lies below the strip and does not overlap it, so the strip can only move through
    // the handle's link to it.
    auto& handle = button("Handle", {-100, -100, 200, 60});
    handle.object().addComponent<DragScrollView>().setScrollView(&strip);
    frame();
    touch(TouchPhase::Began, {0, -70});
    touch(TouchPhase::Moved, {-30, -70});
    touch(TouchPhase::Moved, {-150, -60});
    // From x 0 to -150 is the whole travel; the 10 upwards is ignored.
    EXPECT_NEAR(strip.offset().x, -150, 1e-3f);
    EXPECT_FLOAT_EQ(strip.offset().y, 0) << "a horizontal view keeps its height";
    touch(TouchPhase::Ended, {-150, -60});
    EXPECT_TRUE(clicks.empty()) << "the drag took the press from the handle's button";
    for (int i = 0; i < 180; ++i)
        frame();
    EXPECT_GE(strip.offset().x, -300);
    EXPECT_LE(strip.offset().x, -150);

    // A short drag that ends over the same handle is still a drag, not a click.
    touch(TouchPhase::Began, {0, -70});
    // The handle reaches from -100 to 100, so at 40 the finger is still over it and only the drag
    // itself can prevent the click.
    touch(TouchPhase::Moved, {40, -70});
    touch(TouchPhase::Ended, {40, -70});
    EXPECT_TRUE(clicks.empty()) << "a drag is never also a click";
    tap({0, -70});
    EXPECT_EQ(clicks.size(), 1u) << "a tap still clicks the handle";
}

// A strip that centres short content shows a row narrower than itself in its middle, and keeps it there after a
// drag; a row wider than the strip still starts at its left.
TEST_F(PointerTest, AStripCentresARowNarrowerThanItself) {
    auto& strip = widget<ScrollView>("Strip", {-100, 0, 200, 60});
    strip.setMovement(ScrollView::Movement::Horizontal);
    strip.setCentreShortContent(true);
    std::vector<Widget*> items;
    for (int i = 0; i < 3; ++i) {
        auto& item = widget("Item" + std::to_string(i), {}, &strip.object());
        item.setPivot({0, 0});
        item.setSize({50, 60});
        item.object().setLocalPosition({-100 + 50.f * static_cast<float>(i), -30, 0});
        items.push_back(&item);
    }
    frame();
    // Centring is turned off for a moment to learn the offset of a row that starts at the left,
    // which the later checks measure from.
    strip.setCentreShortContent(false);
    strip.resetPosition();
    const float left = strip.offset().x;
    strip.setCentreShortContent(true);
    strip.resetPosition();
    // The free space is 200 - 150 = 50, and half of it goes on each side.
    EXPECT_NEAR(strip.offset().x, left + 25, 1e-3f) << "a row of 150 in a strip of 200 stands 25 in";
    touch(TouchPhase::Began, {0, 30});
    touch(TouchPhase::Moved, {-60, 30});
    touch(TouchPhase::Ended, {-60, 30});
    for (int i = 0; i < 180; ++i)
        frame();
    EXPECT_NEAR(strip.offset().x, left + 25, 1) << "it springs back to the middle";

    // The widths are now 50 + 50 + 150 = 250, more than the strip, so centring no longer applies.
    // The frame comes before the reset so that the view can take in the new size.
    items[2]->setSize({150, 60});
    frame();
    strip.resetPosition();
    EXPECT_NEAR(strip.offset().x, left, 1e-3f) << "a row of 250 starts at the strip's left";
}

TEST_F(PointerTest, SliderFollowsPressAndDrag) {
    auto& w = widget("Volume", {0, 0, 200, 20});
    w.setRaycastTarget(true);
    auto& slider = w.object().addComponent<Slider>();
    std::vector<float> seen;
    slider.changed().connectForever([&](float v) { seen.push_back(v); });
    touch(TouchPhase::Began, {50, 10});
    // The value is the place along the width: 50 of 200 is 0.25, and 400 is past the end and held
    // at 1.
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    touch(TouchPhase::Moved, {150, 10});
    touch(TouchPhase::Moved, {400, 10});
    touch(TouchPhase::Ended, {400, 10});
    EXPECT_FLOAT_EQ(slider.value(), 1);
    // The release at the same place changes nothing, so there are three values and not four.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1}));
    slider.setSteps(5);
    slider.setValue(0.3f);
    // Five steps are the values 0, 0.25, 0.5, 0.75 and 1, and 0.3 is nearest to 0.25.
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
}

} // namespace
} // namespace zq
