/*
 * Checks the two gallery screens as laid out and as answering the pointer, then saves both as
 * pictures at three sizes. The checking tests run without opening a window: they queue pointer
 * input, advance one frame and look at the widgets through Ui. GalleryShots adds a real offscreen
 * window, registers the two screens as scenes and saves a picture of each. Input, Display, Engine
 * and Window are shared by the whole process, so the fixture resets input and display before each
 * test, and the picture test takes its drawer off again at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Gallery.h"
#include "platform/device/Display.h"
#include "platform/device/Window.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRoot.h"
#include "support/EngineFixture.h"

namespace zq {
namespace {

// Gives a string, as the callers add "/" and a file name to it. Without ZERLINQ_SCREENS, the
// folder build/screens beside the assets folder is used.
std::string screensFolder() {
    if (const char* dir = std::getenv("ZERLINQ_SCREENS")) return dir;
    const char* assets = std::getenv("ZERLINQ_ASSETS");
    return (std::filesystem::path(assets ? assets : ZERLINQ_DEFAULT_ASSETS) / ".." / "build" / "screens")
        .lexically_normal()
        .string();
}

class GalleryTest : public test::EngineFixture {
protected:
    // The display keeps its safe area between tests in one process, so the cutout that the widest
    // picture sets must be cleared here, or later layouts would be made around it.
    void SetUp() override {
        EngineFixture::SetUp();
        Input::reset();
        Display::clearSafeArea();
        Display::setScreen({1280, 720}, Display::kDefaultDpi);
    }
    // Input is pushed before this call and taken up by it. A press and its release therefore need
    // a frame each, as the tests below give them.
    void frame() {
        Input::beginFrame();
        step(1.0 / 60);
    }
    // Gathers the widgets of a root into a list before calling f on them, and does so for every UI
    // root. Callers narrow the type with dynamic_cast, so a widget that is neither Sprite nor
    // Label passes unchecked in the test below.
    template <class F> void each(F&& f) {
        for (UiRoot* root : Ui::roots()) {
            std::vector<Widget*> widgets;
            root->object().getComponentsInChildren(widgets);
            for (Widget* w : widgets)
                f(*w);
        }
    }
};

TEST_F(GalleryTest, EveryPartIsDrawnWholeAndReachable) {
    test::Gallery g = test::buildPartsScreen();
    frame();
    each([](Widget& w) {
        if (auto* s = dynamic_cast<Sprite*>(&w)) EXPECT_TRUE(s->spriteFound()) << s->spriteName();
        if (auto* l = dynamic_cast<Label*>(&w)) {
            EXPECT_FALSE(l->missingGlyphs()) << l->text();
            EXPECT_FALSE(l->overflows()) << l->text();
        }
    });
    std::vector<Button*> buttons;
    Ui::roots().front()->object().getComponentsInChildren(buttons);
    for (Button* b : buttons) {
        auto* area = b->object().getComponent<Widget>();
        if (b->object().parent()->name() == "View") continue; // list rows may scroll out
        EXPECT_TRUE(Ui::isReachable(*area)) << b->object().name();
    }

    // The tab row answers the pointer like a player sees it.
    Widget* market = Ui::find("Tabs/Market");
    ASSERT_TRUE(market);
    Input::pushTouch(1, TouchPhase::Began, market->screenRect().center());
    frame();
    Input::pushTouch(1, TouchPhase::Ended, market->screenRect().center());
    frame();
    EXPECT_EQ(g.tabs.active(), 3);
    EXPECT_EQ(g.tabs.tabs[3].face->spriteName(), Theme::SpriteName::kButtonPrimary);
    EXPECT_EQ(Ui::visibleText(*Ui::findObject("Tabs/Market")), "Market");

    // A screen of parts draws in a few dozen batches.
    Canvas canvas;
    canvas.setScreenSize({1280, 720});
    Ui::draw(canvas);
    // The lower bound below keeps an empty canvas from passing this one.
    EXPECT_LT(canvas.batches().size(), 48u);
    EXPECT_GT(canvas.batches().size(), 1u);
}

TEST_F(GalleryTest, AListOfPlainRowsScrollsUnderTheWheelAndTheFinger) {
    Theme::install();
    auto& root = Engine::createObject("UI").addComponent<UiRoot>();
    Theme::ListPart ladder = Theme::list(root.object(), "Ladder", {400, 200});
    // Rows that take no pointer of their own, as a ranking's are: five of them, twice the view's height.
    for (int i = 0; i < 5; ++i) {
        // The rows are 72 high and 80 apart, with centres from 60 down to -260, so they reach from
        // 96 to -296: 392 units in a view of 200. Row 1 spans 16 to -56 and so lies under the
        // middle, where the pointer goes; the wheel and the finger have to reach the view through
        // it.
        auto& row = Engine::createObject("Row" + std::to_string(i), &ladder.view->object()).addComponent<Sprite>();
        row.setSprite(Theme::SpriteName::kButton);
        row.setSize({380, 72});
        row.object().setLocalPosition({0, 60 - 80 * static_cast<float>(i), 0});
    }
    frame();
    const glm::vec2 middle = root.uiToScreen({0, 0});
    Input::pushMouseMove(middle);
    Input::pushWheel(-1);
    frame();
    // Kept so that the drag is measured against it. Compared with zero, the last check would pass
    // on the wheel's scrolling alone.
    const float wheeled = ladder.view->offset().y;
    EXPECT_GT(wheeled, 0) << "the wheel scrolls the list";
    Input::pushTouch(1, TouchPhase::Began, middle);
    frame();
    // The finger moves in steps of 20 with a frame for each, so the view sees a drag and not one
    // jump between press and release.
    for (float dy : {20.f, 40.f, 60.f}) {
        Input::pushTouch(1, TouchPhase::Moved, middle + glm::vec2(0, dy));
        frame();
    }
    Input::pushTouch(1, TouchPhase::Ended, middle + glm::vec2(0, 60));
    frame();
    EXPECT_GT(ladder.view->offset().y, wheeled) << "a finger drags it further";
}

TEST_F(GalleryTest, WindowScreenHasItsDialogOnTop) {
    test::buildWindowScreen();
    frame();
    Widget* ok = Ui::find("Dialog/OK");
    ASSERT_TRUE(ok);
    EXPECT_TRUE(Ui::isReachable(*ok));
    EXPECT_FALSE(Ui::isReachable(*Ui::find("Shop/Close"))) << "the dialog's veil covers the window";
    EXPECT_EQ(Ui::visibleText(*Ui::findObject("Dialog/OK")), "Remove");

    // Opening fades the window in while it rises to where it stands.
    SceneObject& shop = *Ui::findObject("Shop");
    // Fifteen frames are a quarter of a second, enough for the opening begun by building the
    // screen to end. The resting position must be read after that, or it would be a point on the
    // way up.
    for (int i = 0; i < 15; ++i)
        frame();
    glm::vec3 rest = shop.localPosition();
    Theme::playWindowOpen(shop);
    // The start of the motion is set by the call itself, before any frame: the window is at its
    // opening alpha and kWindowRise below its place.
    EXPECT_FLOAT_EQ(shop.getComponent<Widget>()->alpha(), Theme::Motion::kOpenAlpha);
    EXPECT_FLOAT_EQ(shop.localPosition().y, rest.y - Theme::Motion::kWindowRise);
    // The same quarter of a second must cover the whole opening, so a longer motion needs more
    // frames here and in the picture test.
    for (int i = 0; i < 15; ++i)
        frame();
    EXPECT_FLOAT_EQ(shop.getComponent<Widget>()->alpha(), 1);
    EXPECT_FLOAT_EQ(shop.localPosition().y, rest.y);
}

// Writes the gallery as the player sees it when a window can open (SDL's offscreen driver here). Each size is its
// own test, so that its process opens the window at that size.
class GalleryShots : public GalleryTest, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(GalleryShots, WritesBothScreens) {
    glm::ivec2 size = GetParam();
    WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.size = size;
    // A window left open by an earlier test is kept, and then the options above go unused and the
    // size comes from the two setSize calls alone. If no window can be opened, the test is skipped
    // with the reason, not failed.
    if (!Window::isOpen())
        if (auto error = Window::open(options)) GTEST_SKIP() << *error;
    // The offscreen surface follows the window's size only once the window has been resized.
    Window::setSize(size + glm::ivec2(0, 1));
    // The call before asked for one row more, 1280x721 for 1280x720, so this one is a true change
    // even when the window already had the wanted size.
    Window::setSize(size);
    // The widest screen stands for a phone with a cutout on the left.
    if (size.x > 2 * size.y) Display::setSafeArea({110, 0, float(size.x - 110), float(size.y)}, {{0, 440, 90, 200}});
    // From here each engine frame also draws, so the surface holds the last frame when the
    // screenshot is taken.
    Engine::setDrawer(Renderer::drawFrame);
    Engine::registerScene("GalleryParts", [] { test::buildPartsScreen(); });
    Engine::registerScene("GalleryWindow", [] { test::buildWindowScreen(); });
    std::filesystem::create_directories(screensFolder());
    std::string suffix = std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
    for (const char* scene : {"GalleryParts", "GalleryWindow"}) {
        Engine::loadSceneNow(scene);
        // The windows have opened.
        for (int i = 0; i < 15; ++i)
            frame();
        // Compared as strings, since two const char pointers would compare addresses. The files
        // come out as gallery-ui-1280x720.png and gallery-ui-window-1280x720.png.
        std::string name = std::string(scene) == "GalleryParts" ? "gallery-ui-" : "gallery-ui-window-";
        EXPECT_TRUE(Window::saveScreenshot(screensFolder() + "/" + name + suffix));
    }
    Engine::setDrawer(nullptr);
}

// Of these sizes, 2400x1080 alone is wider than twice its height (2400 against 2160; 1280 against
// 1440 is not), so it is the one drawn with the cutout.
INSTANTIATE_TEST_SUITE_P(Sizes, GalleryShots,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(2400, 1080)),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
} // namespace zq
