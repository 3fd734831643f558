// The screen tour: every scene and window of the game at three screens, checked and saved as
// build/screens/NAME-WxH.png (scripts/screens runs it). Each screen is one row of kScreens: a name and the way a
// player gets there.
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "server/Server.h"
#include "support/GameTest.h"

namespace zq::test {
namespace {

struct TourScreen {
    const char* name;
    std::function<void(GameTest&)> show;
};

struct TourDisplay {
    const char* name;
    glm::ivec2 size;
    float dpi;
    std::optional<Rect> safeArea;
    std::vector<Rect> cutouts;
};

// A desktop window, a tablet, and a phone held sideways with its camera hole on the left.
const TourDisplay kDisplays[] = {
    {"desktop", {1280, 720}, 96, std::nullopt, {}},
    {"tablet", {1024, 768}, 132, std::nullopt, {}},
    {"phone", {2400, 1080}, 400, Rect{110, 0, 2290, 1080}, {Rect{0, 480, 90, 120}}},
};

const TourScreen kScreens[] = {
    {"Splash", [](GameTest& t) { t.waitForScene("Splash"); }},
    {"Splash_outOfDate",
     [](GameTest& t) {
         t.server().addFault(
             {server::FaultKind::Error, "app_setting_get_list", 1, 0, server::ErrorKind::OldVersionException});
         t.waitUntil([&] { return t.isShown("Fade/Update"); }, "the update button");
     }},
};

class ScreenTour : public GameTest, public ::testing::WithParamInterface<std::tuple<TourScreen, TourDisplay>> {
public:
    void show() {
        auto [screen, display] = GetParam();
        GameOptions options;
        options.draw = true;
        options.size = display.size;
        options.dpi = display.dpi;
        options.safeArea = display.safeArea;
        options.cutouts = display.cutouts;
        startGame(options);
        screen.show(*this);
        // Layout and fades settle.
        wait(1);
        checkScreen(screen.name);
        screenshot(screen.name);
    }
};

TEST_P(ScreenTour, Shows) {
    show();
}

INSTANTIATE_TEST_SUITE_P(Tour, ScreenTour,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kDisplays)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

} // namespace
} // namespace zq::test
