/*
 * Checks where widgets end up on the screen and which of them can be hit or found there.
 * Rectangles are in root units, 720 high with the origin in the middle and y upwards, while
 * screenRect() and hit tests use screen pixels, which px() converts to. Anchors, the root's size
 * and followers are worked out during a frame, so the tests run one before reading a rectangle.
 * Changes to depth, alpha, clipping or the active state are expected to affect hit tests at once,
 * without a frame.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/FollowTarget.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widget.h"

namespace zq {
namespace {

using UiLayoutTest = test::UiFixture;

// The checks are not fatal, so one run shows every side that is off. Both rectangles must be in
// the same units.
void expectRect(Rect r, Rect want) {
    EXPECT_NEAR(r.x, want.x, 1e-3f);
    EXPECT_NEAR(r.y, want.y, 1e-3f);
    EXPECT_NEAR(r.w, want.w, 1e-3f);
    EXPECT_NEAR(r.h, want.h, 1e-3f);
}

TEST_F(UiLayoutTest, RootKeepsItsHeightAndFollowsTheAspect) {
    // Scale is screen height / 720 and width is screen width / scale: 1024 x 768 gives 768 / 720 =
    // 1.0667 and 1024 / 1.0667 = 960.
    struct Case {
        glm::ivec2 screen;
        float width, scale;
    } cases[] = {{{1280, 720}, 1280, 1}, {{1024, 768}, 960, 768.f / 720}, {{2400, 1080}, 1600, 1.5f}};
    for (const Case& c : cases) {
        Display::setScreen(c.screen, 96);
        frame();
        EXPECT_NEAR(root->width(), c.width, 1e-3f);
        EXPECT_FLOAT_EQ(root->height(), 720);
        EXPECT_NEAR(root->scale(), c.scale, 1e-5f);
        expectRect(root->screenRect(), {0, 0, float(c.screen.x), float(c.screen.y)});
    }
}

TEST_F(UiLayoutTest, AnchorsPlaceNestedWidgetsAndFollowResizes) {
    auto& panel = widget("Panel", {});
    // The order is left, right, bottom, top, each a share of the parent's side plus an offset in
    // units. Here left is -640 + 16 = -624 and right is the middle, 0, so the width is 624.
    panel.setAnchors({0, 16}, {0.5f, 0}, {0, 16}, {1, -16});
    auto& child = widget("Child", {}, &panel.object());
    // A pivot other than the panel's shows that rect() gives the lower left corner whatever the
    // pivot is.
    child.setPivot({0.5f, 0.5f});
    child.anchorFill(8);
    frame();
    expectRect(panel.rect(), {-640 + 16, -360 + 16, 640 - 16, 720 - 32});
    expectRect(child.rect(), {-640 + 24, -360 + 24, 640 - 32, 720 - 48});

    Display::setScreen({2400, 1080}, 96); // 1600 units wide
    frame();
    expectRect(panel.rect(), {-800 + 16, -360 + 16, 800 - 16, 720 - 32});
    // Pixels count from the screen's corner, not its middle: 16 + 8 = 24 units in from the edge
    // are 36 pixels at a scale of 1.5.
    expectRect(child.screenRect(), {(24) * 1.5f, 24 * 1.5f, (800 - 32) * 1.5f, (720 - 48) * 1.5f});
}

TEST_F(UiLayoutTest, RowsAnchoredToTheRowBeforeStackWithoutGaps) {
    auto& list = widget("List", {-100, -200, 200, 400});
    Widget* previous = nullptr;
    std::vector<Widget*> rows;
    for (float h : {30.f, 50.f, 20.f}) {
        auto& row = widget("Row", {}, &list.object());
        if (!previous) {
            // The first row hangs from the list's top edge: its bottom lies h below the top, 200 -
            // 30 = 170.
            row.setAnchors({0, 0}, {1, 0}, {1, -h}, {1, 0});
        } else {
            Ref<Widget> above(previous);
            // Top and bottom both refer to share 0 of the row above, its lower edge, so this row
            // starts where that one ends: the second spans 170 down to 120.
            row.setAnchors({0, 0, above}, {1, 0, above}, {0, -h, above}, {0, 0, above});
        }
        previous = &row;
        rows.push_back(&row);
    }
    frame();
    expectRect(rows[0]->rect(), {-100, 170, 200, 30});
    expectRect(rows[1]->rect(), {-100, 120, 200, 50});
    expectRect(rows[2]->rect(), {-100, 100, 200, 20});
    list.setWidth(300); // the rows follow through each other
    frame();
    // One frame must carry the new width through both links of the chain. The left edge stays
    // because the list's pivot is on its left.
    expectRect(rows[2]->rect(), {-100, 100, 300, 20});
}

TEST_F(UiLayoutTest, SafeAreaAnchorsKeepClearOfCutouts) {
    Display::setScreen({2400, 1080}, 400);
    // The safe area starts 120 pixels in and reaches the right edge (120 + 2280 = 2400), so only
    // the left side of the widget gives way.
    Display::setSafeArea({120, 0, 2280, 1080}, {{0, 400, 120, 280}});
    auto& hud = widget("Hud", {});
    hud.setAnchorToSafeArea(true);
    hud.anchorFill(16);
    frame();
    // 120 pixels are 80 units at 1.5 pixels per unit.
    expectRect(hud.rect(), {-800 + 80 + 16, -360 + 16, 1600 - 80 - 32, 720 - 32});
}

TEST_F(UiLayoutTest, HitTestTakesTheTopmostVisibleTarget) {
    auto& back = widget("Back", {-100, -100, 200, 200});
    back.setRaycastTarget(true);
    // No depths are set, so the sibling made later must lie on top.
    auto& front = widget("Front", {-50, -50, 100, 100});
    front.setRaycastTarget(true);
    auto& clip = widget<Panel>("Clip", {200, 0, 100, 100});
    clip.setClipping(true);
    // The position is in root units, not relative to the panel: 250..450 sticks out of the panel,
    // which ends at 300.
    auto& clipped = widget("Clipped", {250, 0, 200, 100}, &clip.object());
    clipped.setRaycastTarget(true);
    frame();

    EXPECT_EQ(Ui::hitTest(px({0, 0})), &front);
    EXPECT_EQ(Ui::hitTest(px({-80, 0})), &back);
    EXPECT_EQ(Ui::hitTest(px({280, 50})), &clipped);
    EXPECT_EQ(Ui::hitTest(px({320, 50})), nullptr) << "outside its panel's clipping";
    clip.setClipRegion({100, 50, 200, 100}); // centre and size in the panel's space: 200..400
    EXPECT_EQ(Ui::hitTest(px({320, 50})), &clipped);
    // The offset moves the region from 200..400 to 50..250, which leaves 320 outside again.
    clip.setClipOffset({-150, 0});
    EXPECT_EQ(Ui::hitTest(px({320, 50})), nullptr);
    // In this mode the region stays set but no longer cuts off hits.
    clip.setClipMode(Panel::ClipMode::ConstrainButDontClip);
    EXPECT_EQ(Ui::hitTest(px({320, 50})), &clipped);
    EXPECT_TRUE(Ui::isReachable(front));
    // Both widgets share the centre (0, 0), where the front one wins. The back one still takes
    // hits at its uncovered rim, as at -80 above.
    EXPECT_FALSE(Ui::isReachable(back)) << "covered at its centre";

    front.setDepth(-1); // below its sibling now
    EXPECT_EQ(Ui::hitTest(px({0, 0})), &back);
    // A fully transparent widget lets hits through to what lies below, even though it is still a
    // raycast target.
    back.setAlpha(0);
    EXPECT_EQ(Ui::hitTest(px({0, 0})), &front);
    front.object().setActive(false);
    // The back widget is still transparent, so with the front one inactive nothing is left to hit.
    EXPECT_EQ(Ui::hitTest(px({0, 0})), nullptr);
    EXPECT_FALSE(Ui::isVisible(front));
}

TEST_F(UiLayoutTest, FindWalksNamePathsThroughIntermediateObjects) {
    auto& dialog = widget("Dialog", {0, 0, 100, 100});
    // A plain object without a widget: a path may name it or skip it.
    auto& body = Engine::createObject("Body", &dialog.object());
    auto& ok = widget("OK", {0, 0, 10, 10}, &body);
    widget("OK", {0, 0, 10, 10}); // another OK outside the dialog
    EXPECT_EQ(Ui::find("Dialog/OK"), &ok);
    EXPECT_EQ(Ui::find("Dialog/Body/OK"), &ok);
    EXPECT_EQ(Ui::find("Dialog/Missing"), nullptr);
    dialog.object().setActive(false);
    // An inactive dialog hides what is in it, and the OK outside must not be taken in its place.
    EXPECT_EQ(Ui::find("Dialog/OK"), nullptr);
}

TEST_F(UiLayoutTest, OverlayFollowsItsTargetAndHidesBehindTheCamera) {
    auto& cameraObject = Engine::createObject("Camera");
    cameraObject.addComponent<Camera>();
    auto& node = Engine::createObject("Node");
    // The camera keeps its default place, so a node straight ahead projects to the middle of the
    // screen, root (0, 0); the offset then puts the badge's centre at (0, 30).
    node.setPosition({0, 0, 10});
    auto& badge = widget("Badge", {0, 0, 40, 20});
    badge.setPivot({0.5f, 0.5f});
    badge.setRaycastTarget(true);
    auto& follow = badge.object().addComponent<FollowTarget>();
    follow.setTarget(&node);
    follow.setUiOffset({0, 30});
    frame();
    EXPECT_TRUE(follow.onScreen());
    EXPECT_NEAR(badge.rect().center().x, 0, 1e-3f);
    EXPECT_NEAR(badge.rect().center().y, 30, 1e-3f);
    EXPECT_EQ(Ui::hitTest(px({0, 30})), &badge);

    // A point behind the camera on its axis would still project to the middle of the screen, so
    // the follower has to tell the side by depth and hide the badge.
    node.setPosition({0, 0, -10});
    frame();
    EXPECT_FALSE(follow.onScreen());
    EXPECT_EQ(Ui::hitTest(px(badge.rect().center())), nullptr);
    EXPECT_FALSE(Ui::isVisible(badge));
}

} // namespace
} // namespace zq
