#pragma once
// One offscreen window for every drawing test of the process; each test gets a fresh engine on a manual clock.
#include <gtest/gtest.h>

#include "platform/device/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace zq::test {

class RenderFixture : public EngineFixture {
protected:
    // One sample a pixel and no smoothing, so that a pixel beside an edge shows the plain colour of its side.
    static void SetUpTestSuite() { openWindow(0); }
    // Opens the window asking for these samples a pixel, unless it is open so already.
    static void openWindow(int msaaSamples) {
        static int asked = -1;
        if (Window::isOpen() && asked == msaaSamples) return;
        if (Window::isOpen()) Window::close();
        asked = msaaSamples;
        WindowOptions options;
        options.offscreen = true;
        options.vsync = false;
        options.msaaSamples = msaaSamples;
        auto error = Window::open(options);
        ASSERT_FALSE(error) << *error;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        Window::setSize({kWidth, kHeight});
    }

    // The pixel at x, y of the last drawn frame (origin bottom left), as 0..255 per channel.
    static glm::ivec4 pixel(const Texture& frame, int x, int y) {
        const uint8_t* p = &frame.pixels()[(static_cast<size_t>(y) * frame.width() + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    static constexpr int kWidth = 320, kHeight = 200;
};

// A camera ten units back looking at the origin over black, with glow off, so that pixels show plain colours.
class CameraRenderFixture : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Renderer::setGlowEnabled(false);
        auto& o = Engine::createObject("camera");
        o.setPosition({0, 0, -10});
        camera = &o.addComponent<Camera>();
        camera->setBackgroundColor({0, 0, 0, 1});
    }
    void TearDown() override {
        Renderer::setGlowEnabled(true);
        RenderFixture::TearDown();
    }
    Camera* camera = nullptr;
};

// Channels within a few steps of each other (software renderers round differently).
inline bool near(glm::ivec4 a, glm::ivec3 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

} // namespace zq::test
