// Every program has its icon; the sheet of them is written to the screens folder for people to look at.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "../platform/render/RenderFixture.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiRoot.h"
#include "programs/NetProgramType.h"
#include "scenes/theme/Parts.h"
#include "scenes/theme/ProgramIcons.h"
#include "scenes/theme/Theme.h"

namespace zq::test {
namespace {

// ZERLINQ_SCREENS wins whenever it is set, even to an empty value. Otherwise the folder is worked
// out from the assets folder: /zq/assets becomes /zq/assets/../build/screens and then
// /zq/build/screens. The tidying is done on the text alone, so the folder need not exist yet; the
// sheet's test creates it before saving.
std::filesystem::path screensFolder() {
    if (const char* dir = std::getenv("ZERLINQ_SCREENS")) return dir;
    const char* assets = std::getenv("ZERLINQ_ASSETS");
    return (std::filesystem::path(assets ? assets : ZERLINQ_DEFAULT_ASSETS) / ".." / "build" / "screens")
        .lexically_normal();
}

// The icon of every type the player can own: the table's name, or the AI's own.
std::vector<std::pair<std::string, std::string>> Icons() {
    std::vector<std::pair<std::string, std::string>> out;
    // The test expects 17 icons, so 6 of these 23 values must fall under NetSecurity and be
    // skipped. A program numbered above 23 needs this bound raised as well as the expected count.
    for (int v = 1; v <= 23; ++v) {
        auto type = static_cast<NetProgramType>(v);
        if (NetProgramTypeMethods::GetProgramCategory(type) == NetProgramCategory::NetSecurity) continue;
        std::string sprite = NetProgramTypeMethods::SpriteName(type);
        // The three AI types replace the table's sprite name with their own constant; their text
        // key still comes from the table.
        if (type == NetProgramType::AI_Offensive) sprite = Theme::ProgramIcons::kAiOffensive;
        if (type == NetProgramType::AI_Defensive) sprite = Theme::ProgramIcons::kAiDefensive;
        if (type == NetProgramType::AI_Stealth) sprite = Theme::ProgramIcons::kAiStealth;
        out.emplace_back(sprite, NetProgramTypeMethods::TextKey(type));
    }
    return out;
}

class GalleryProgramIconsTest : public RenderFixture {};

TEST_F(GalleryProgramIconsTest, EveryProgramHasAnIcon) {
    Theme::install();
    auto icons = Icons();
    EXPECT_EQ(icons.size(), 17u);
    for (const auto& [sprite, key] : icons) {
        // The next check reads the frame's size, so a missing sprite ends the test here, and the
        // text key in the message tells which program it was.
        const SpriteFrame* frame = Sprites::find(sprite);
        ASSERT_NE(frame, nullptr) << key;
        EXPECT_FLOAT_EQ(frame->size.x, 32) << key;
    }
}

// Each statistics row's icon is a glyph of the icon font as installed: a name the font lacks would leave the row
// without the sign that tells its currency.
TEST_F(GalleryProgramIconsTest, EveryStatisticIconIsInTheFont) {
    Theme::install();
    Label& icon = Engine::createObject("icon").addComponent<Label>();
    for (const std::string& name : Theme::statIconNames()) {
        Theme::showStatIcon(icon, name);
        EXPECT_FALSE(icon.text().empty()) << name;
    }
    // The label still holds the glyph of the last real name, so an empty text here proves that an
    // unknown name clears the label and does not leave the old sign standing.
    Theme::showStatIcon(icon, "no_such_statistic");
    EXPECT_TRUE(icon.text().empty());
}

TEST_F(GalleryProgramIconsTest, Sheet) {
    Window::setSize({1280, 720});
    Theme::install();
    auto& rootObject = Engine::createObject("ui");
    auto& root = rootObject.addComponent<UiRoot>();
    auto icons = Icons();
    for (size_t i = 0; i < icons.size(); ++i) {
        // Seven columns 160 apart run from -480 to 480, and rows go down by 170. Icon 9 is in
        // column 2 of row 1, so x = -480 + 320 = -160 and y = 180 - 170 = 10. The division is done
        // on whole numbers before the cast, which keeps a row level.
        float x = -480 + 160.f * static_cast<float>(i % 7), y = 180 - 170.f * static_cast<float>(i / 7);
        Theme::PanelPart slot = Theme::panel(root.object(), "Slot" + std::to_string(i), {120, 130});
        slot.object->setLocalPosition({x, y, 0});
        auto& o = Engine::createObject("Icon", slot.object);
        auto& icon = o.addComponent<Sprite>();
        icon.setSprite(icons[i].first);
        icon.setSize({64, 64});
        o.setLocalPosition({0, 12, 0});
        Label& name = Theme::label(*slot.object, "Name", icons[i].second, Theme::TextRole::Soft);
        name.object().setLocalPosition({0, -44, 0});
    }
    for (int i = 0; i < 3; ++i)
        step(0.04);
    Renderer::drawFrame();
    auto folder = screensFolder();
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(Window::saveScreenshot((folder / "program-icons-1280x720.png").string()));
}

} // namespace
} // namespace zq::test
