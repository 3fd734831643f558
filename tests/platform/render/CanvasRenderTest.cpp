/*
 * Paints on the 2D canvas, reads the finished frame back and compares single pixels with colours
 * worked out by hand. Most tests go through draw(), which connects a painter to
 * Renderer::paintCanvas(), renders one frame and returns its pixels. Coordinates start at the
 * bottom left, both for painting and for reading.
 */
#include <filesystem>
#include <unistd.h>

#include "RenderFixture.h"
#include "platform/device/Display.h"
#include "platform/render/Renderer.h"

namespace zq::test {
namespace {

class CanvasRenderTest : public RenderFixture {
protected:
    // The connection is kept in a local so that the painter is still attached while drawFrame()
    // runs; the pixels are read after that.
    std::shared_ptr<Texture> draw(const std::function<void(Canvas&)>& paint) {
        auto connection = Renderer::paintCanvas().connect(paint);
        Renderer::drawFrame();
        return Window::readPixels();
    }
};

TEST_F(CanvasRenderTest, DrawsRectanglesWithTheOriginBottomLeft) {
    auto frame = draw([](Canvas& c) {
        c.rect({0, 0, 40, 20}, {1, 0, 0, 1});                          // bottom left
        c.rect({kWidth - 40.f, kHeight - 20.f, 40, 20}, {0, 0, 1, 1}); // top right
    });
    EXPECT_EQ(frame->width(), kWidth);
    EXPECT_TRUE(near(pixel(*frame, 5, 5), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(*frame, kWidth - 5, kHeight - 5), {0, 0, 255}));
    EXPECT_TRUE(near(pixel(*frame, kWidth / 2, kHeight / 2), {0, 0, 0}));
}

TEST_F(CanvasRenderTest, BlendsAlphaAndAdditive) {
    auto frame = draw([](Canvas& c) {
        c.rect({0, 0, 100, 100}, {0, 0, 1, 1});
        c.rect({0, 0, 50, 100}, {1, 0, 0, 0.5f});
        c.setBlend(Blend::Additive);
        c.rect({50, 0, 50, 100}, {0, 1, 0, 0.5f});
    });
    // Half red over blue gives 0.5 * 255, about 128 red, and leaves 127 blue. Additive keeps the
    // full blue and adds 128 green. The tolerance of 4 absorbs rounding.
    EXPECT_TRUE(near(pixel(*frame, 25, 50), {128, 0, 127}, 4));
    EXPECT_TRUE(near(pixel(*frame, 75, 50), {0, 128, 255}, 4));
}

TEST_F(CanvasRenderTest, ClipsToNestedRectanglesAndBatchesTheRest) {
    auto frame = draw([](Canvas& c) {
        c.pushClip({10, 10, 100, 100});
        c.pushClip({50, 0, 200, 200}); // intersected: 50..110
        c.rect({0, 0, kWidth, kHeight}, {1, 1, 1, 1});
        c.popClip();
        c.popClip();
        for (int i = 0; i < 20; ++i)
            c.rect({200.f + i, 150, 1, 10}, {0, 1, 0, 1});
    });
    // The clips meet in x 50 to 110 and y 10 to 110. The first sample lies inside; the next three
    // lie just left, right and above, where the white rectangle must be cut off.
    EXPECT_TRUE(near(pixel(*frame, 60, 60), {255, 255, 255}));
    EXPECT_TRUE(near(pixel(*frame, 40, 60), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(*frame, 115, 60), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(*frame, 60, 115), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(*frame, 210, 155), {0, 255, 0}));
    // One call for the clipped rectangle and one for the twenty green ones, which share their
    // state and so go out together.
    EXPECT_EQ(Renderer::lastFrameStats().canvasDrawCalls, 2);
}

TEST_F(CanvasRenderTest, TintsAlphaOnlyTexturesAndSamplesRgbaOnesUpright) {
    // Alpha mask: left column opaque, right transparent. Colour texture: bottom row red, top row green.
    const uint8_t mask[4] = {255, 0, 255, 0};
    auto alpha = Texture::create(2, 2, Texture::Format::Alpha8, mask);
    // Nearest keeps a hard edge between texels; smooth filtering would mix neighbours at the
    // sampled points.
    alpha->setFilter(Texture::Filter::Nearest);
    const uint8_t rgba[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    auto color = Texture::create(2, 2, Texture::Format::RGBA8, rgba);
    color->setFilter(Texture::Filter::Nearest);
    auto frame = draw([&](Canvas& c) {
        c.quad(alpha, {0, 0, 100, 100}, {0, 0, 1, 1}, {1, 1, 0, 1});
        c.quad(color, {150, 0, 100, 100}, {0, 0, 1, 1}, {1, 1, 1, 1});
    });
    // The mask has no colour of its own, so its opaque left half shows the quad's yellow and its
    // right half the background.
    EXPECT_TRUE(near(pixel(*frame, 20, 50), {255, 255, 0}));
    EXPECT_TRUE(near(pixel(*frame, 80, 50), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(*frame, 200, 20), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(*frame, 200, 80), {0, 255, 0}));
}

TEST_F(CanvasRenderTest, SavesTheFrameAsPng) {
    auto connection = Renderer::paintCanvas().connect([](Canvas& c) { c.rect({0, 0, 10, 10}, {1, 0, 0, 1}); });
    Renderer::drawFrame();
    // The process id keeps test processes running side by side from writing the same file.
    auto path = std::filesystem::temp_directory_path() / ("zq-canvas-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(Window::saveScreenshot(path.string()));
    auto loaded = Texture::load(path.string());
    // Removed before the checks, so a failed one leaves no file behind.
    std::filesystem::remove(path);
    EXPECT_EQ(loaded->width(), kWidth);
    EXPECT_TRUE(near(pixel(*loaded, 2, 2), {255, 0, 0}));
    // This would be red if the picture were saved upside down.
    EXPECT_TRUE(near(pixel(*loaded, 2, kHeight - 3), {0, 0, 0}));
}

} // namespace
} // namespace zq::test
