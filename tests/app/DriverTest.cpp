// The test driver acts where the player sees things and refuses what the player could not reach.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRoot.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

// The failures a statement adds, caught instead of failing this test.
std::string failuresOf(const std::function<void()>& statement) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // Only failures raised on this thread are caught. The reporter goes out of scope with the
        // block, so failures are reported normally again before the results are read.
        statement();
    }
    std::string all;
    for (int i = 0; i < results.size(); ++i)
        all += results.GetTestPartResult(i).message() + std::string("\n");
    return all;
}

class DriverTest : public GameTest {
public:
    // The widget is a raycast target, so it can be hit by a tap and can also cover what lies
    // beneath it. Without a position it sits at its parent's origin, where the OK button is too.
    Widget& make(const std::string& name, SceneObject& parent, glm::vec2 size, glm::vec3 at = {0, 0, 0}) {
        SceneObject& o = Engine::createObject(name, &parent);
        o.setLocalPosition(at);
        auto& w = o.addComponent<Widget>();
        w.setSize(size);
        w.setRaycastTarget(true);
        return w;
    }
    // Needs a started game, since it creates objects in the Engine. It sets root and the click
    // connection anew, so it can be called again after a restart.
    void makeScreen() {
        root = &Engine::createObject("TestUi");
        root->addComponent<UiRoot>();
        Widget& w = make("OK", *root, {200, 80});
        auto& button = w.object().addComponent<Button>();
        clicks = button.clicked().connect([this] { ++clicked; });
        frames(2);
    }
    // Not owned by the test: the object is created through the Engine.
    SceneObject* root = nullptr;
    int clicked = 0;
    Connection clicks;
};

TEST_F(DriverTest, TapsAButtonWithTheMouseOrAFinger) {
    // Touch is an option of the start, so each kind of input gets its own game. The count is reset
    // after each round, so exactly one click is expected both times, and a tap delivered twice
    // would fail.
    for (bool touch : {false, true}) {
        GameOptions options;
        options.touch = touch;
        startGame(options);
        makeScreen();
        tap("OK");
        EXPECT_EQ(clicked, 1) << (touch ? "finger" : "mouse");
        stopGame();
        clicked = 0;
    }
}

TEST_F(DriverTest, RefusesWhatIsMissingHiddenOrCovered) {
    startGame();
    makeScreen();
    EXPECT_NONFATAL_FAILURE(tap("Cancel"), "no widget Cancel");
    // 60 by 60 on the middle of the 200 by 80 button leaves its sides free, yet the tap is refused
    // because its middle is covered.
    make("Sticker", *root, {60, 60});
    frame();
    EXPECT_NONFATAL_FAILURE(tap("OK"), "OK is covered by Sticker");
    EXPECT_NONFATAL_FAILURE(checkScreen("covered"), "button OK is covered by Sticker");
    // The sticker is removed first, so the zero alpha is the only thing left to object to.
    Engine::findObject("Sticker")->setActive(false);
    Ui::find("OK")->setAlpha(0);
    frame();
    EXPECT_NONFATAL_FAILURE(tap("OK"), "OK is hidden");
    // A refused tap must not reach the button either.
    EXPECT_EQ(clicked, 0);
}

TEST_F(DriverTest, AFullScreenShadeOverAButtonIsNoFault) {
    startGame();
    makeScreen();
    // Far larger than the screen, unlike the sticker. checkScreen is called bare, so any fault it
    // reported would fail this test, while a tap through the shade is still refused.
    make("Shade", *root, {100000, 100000});
    frame();
    checkScreen("shaded");
    EXPECT_NONFATAL_FAILURE(tap("OK"), "covered by Shade");
}

TEST_F(DriverTest, ScreenChecksFindOverflowingTextMissingSpritesAndWarnings) {
    startGame();
    makeScreen();
    SceneObject& labelObject = Engine::createObject("Caption", root);
    auto& label = labelObject.addComponent<Label>();
    // Clamp keeps the box at 60 by 20, so the long text has to overflow it.
    label.setOverflow(Label::Overflow::Clamp);
    label.setSize({60, 20});
    label.setText("A caption far too long for the little box it was given");
    SceneObject& spriteObject = Engine::createObject("Icon", root);
    // The button reaches 100 to each side, so 300 keeps the icon clear of it and adds no covering
    // fault.
    spriteObject.setLocalPosition({300, 0, 0});
    spriteObject.addComponent<Sprite>().setSprite("no-such-sprite");
    frames(2);
    Log::warning("no sound Beep");
    // Several faults come from one call, whereas EXPECT_NONFATAL_FAILURE accepts exactly one, so
    // they are collected as text.
    std::string faults = failuresOf([&] { checkScreen("faults"); });
    for (const char* expected :
         {"faults: the text of Caption overflows its box", "faults: Icon shows the missing sprite no-such-sprite",
          "faults: warning logged: no sound Beep"})
        EXPECT_NE(faults.find(expected), std::string::npos) << expected << " in:\n" << faults;
    // Caption and icon are still wrong and may be reported again, so only the warning is looked
    // for.
    EXPECT_EQ(failuresOf([&] { checkScreen("again"); }).find("Beep"), std::string::npos) << "a warning counts once";
}

TEST_F(DriverTest, ReadsTheTextThePlayerSees) {
    startGame();
    makeScreen();
    // The label is a child of the button, so the text is found below the named widget and its bold
    // marks are dropped.
    SceneObject& labelObject = Engine::createObject("Title", Engine::findObject("OK"));
    labelObject.addComponent<Label>().setText("[b]Go[/b] on");
    frames(2);
    EXPECT_EQ(visibleText("OK"), "Go on");
    EXPECT_TRUE(isShown("OK/Title"));
}

TEST_F(DriverTest, TapsObjectsWhereTheCameraShowsThem) {
    startGame();
    // In front of, behind and beside the start scene's camera, wherever that stands (it looks along +z).
    glm::vec3 eye = Engine::findObject("Main Camera")->position();
    SceneObject& node = Engine::createObject("Node");
    // Straight ahead of the camera projects to the middle of the screen: 640, 360 if the size were
    // 1280 by 720. One pixel of difference is allowed.
    node.setPosition(eye + glm::vec3{0, 0, 10});
    frame();
    glm::vec2 centre = glm::vec2(gameOptions().size) * 0.5f;
    tapObject(node);
    EXPECT_NEAR(Input::mousePosition().x, centre.x, 1);
    EXPECT_NEAR(Input::mousePosition().y, centre.y, 1);
    node.setPosition(eye + glm::vec3{0, 0, -10});
    EXPECT_NONFATAL_FAILURE(tapObject(node), "Node is behind the camera");
    // 1000 to the side at a depth of 10 is in front of the camera but far outside its view.
    node.setPosition(eye + glm::vec3{1000, 0, 10});
    EXPECT_NONFATAL_FAILURE(tapObject(node), "Node is off screen");
    node.setPosition(eye + glm::vec3{0, 0, 10});
    // The button appears in the middle, right over the node, so it is made last; earlier it would
    // have blocked the first tap.
    makeScreen();
    EXPECT_NONFATAL_FAILURE(tapObject(node), "Node is under the UI's OK");
}

} // namespace
} // namespace zq::test
