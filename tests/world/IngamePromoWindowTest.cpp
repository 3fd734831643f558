// The promo window's image: an image of any size the server may send is shown, and opening the window again
// takes no new room in the sprite atlas.
#include <gtest/gtest.h>

#include "platform/render/Texture.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiRoot.h"
#include "scenes/services/StoreWindows.h"
#include "scenes/theme/Theme.h"
#include "services/IngamePromosManager.h"
#include "support/CoreFixture.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_World_IngamePromoWindow.h"

namespace zq::test {
namespace {

class IngamePromoWindowTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        enterScene(SceneType::World);
        Theme::install();
        manager = &Engine::createObject("promos").addComponent<IngamePromosManager>();
        SceneObject& windows = Engine::createObject("Windows");
        windows.addComponent<UiRoot>();
        window = &buildIngamePromoWindow(windows);
        // The window manager finds the world's windows through the world's controller.
        Engine::createObject("Controls").addComponent<NetWorldControls>().ingamePromoWindow = window;
        pump();
    }
    // The promo the window shows, with an image of that size in one colour.
    void offer(int width, int height) {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 200);
        manager->activePromoDetails = IngamePromosManager::PromoDetails{
            {1, true, 25, "ingamePromo_1_title", "https://example.org/p", "https://example.org/p.png"},
            Texture::create(width, height, Texture::Format::RGBA8, pixels.data())};
    }
    const SpriteFrame& shown() {
        const SpriteFrame* f = Sprites::find(Ngui_World_IngamePromoWindow::kImageSprite);
        EXPECT_NE(f, nullptr);
        static const SpriteFrame none;
        return f ? *f : none;
    }
    IngamePromosManager* manager = nullptr;
    Ngui_World_IngamePromoWindow* window = nullptr;
};

TEST_F(IngamePromoWindowTest, AnImageLargerThanTheAtlasIsScaledDownAndTakesItsRoomOnce) {
    offer(3000, 600);
    window->SetAndShow(nullptr);
    EXPECT_EQ(shown().size, glm::vec2(1024, 205)) << "the long side fits, the shape stays";
    const Rect room = shown().uv;
    const auto page = shown().texture;
    ASSERT_TRUE(page);
    const size_t x = static_cast<size_t>(room.x * page->width()) + 10,
                 y = static_cast<size_t>(room.y * page->height()) + 10;
    EXPECT_EQ(page->pixels().at((y * page->width() + x) * 4), 200) << "the colour survives the scaling";

    window->NotNowButtonDelegate();
    pump();
    window->SetAndShow(nullptr);
    EXPECT_EQ(shown().texture, page);
    EXPECT_EQ(shown().uv.x, room.x) << "the image is not added again";
    EXPECT_EQ(shown().uv.y, room.y);

    // Another promo's image takes the name.
    offer(40, 20);
    window->SetAndShow(nullptr);
    EXPECT_EQ(shown().size, glm::vec2(40, 20));
}

} // namespace
} // namespace zq::test
