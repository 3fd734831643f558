// Frame time of the 3D renderer: 60 models of about 600 triangles with glowing rims, at 1280x720.
#include <benchmark/benchmark.h>

#include "platform/core/Clock.h"
#include "platform/device/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace zq {
namespace {

// Times a still scene, drawn over and over, each frame to the end of its drawing. Every run opens
// its own offscreen window, empties and refills the static engine, draws one frame untimed, then
// loops, and at the end shuts the engine down before closing the window.
constexpr int kModels = 60;

std::shared_ptr<Mesh> model() {
    MeshBuilder b;
    b.cylinder(1, 1, 0.16f, 40).translate({0, -0.6f, 0}).cylinder(0.08f, 0.92f, 0.6f, 40, false);
    // The ring has submesh 1 to itself so it can take the rim material; the prism goes back to
    // submesh 0 and shares the body's.
    b.submesh(1).translate({0, 0.76f, 0}).ring(0.93f, 1.0f, 0.03f, 40);
    b.submesh(0).translate({0, 0.2f, 0}).prism(6, 0.4f, 1.2f);
    return b.build("bench model");
}

void setUpScene() {
    Engine::shutdown();
    auto& cam = Engine::createObject("camera");
    auto& camera = cam.addComponent<Camera>();
    camera.setFieldOfView(20);
    cam.setPosition({0, 30, -50});
    cam.lookAt({0, 0, 0});
    auto mesh = model();
    auto body = Material::create("Lit");
    auto rim = Material::create("Emissive");
    rim->setColor({0.36f, 0.47f, 1, 1});
    for (int i = 0; i < kModels; ++i) {
        auto& o = Engine::createObject("model");
        // Ten to a row, centred on the origin: x runs from -14.4 to 14.4, and the six rows from z
        // = -8 to 8.
        o.setPosition({float(i % 10) * 3.2f - 14.4f, 0, float(i / 10) * 3.2f - 8});
        auto& r = o.addComponent<MeshRenderer>(mesh, body);
        r.setSharedMaterial(rim, 1);
    }
}

void drawFrames(benchmark::State& state) {
    WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.msaaSamples = static_cast<int>(state.range(0));
    if (auto error = Window::open(options)) {
        state.SkipWithError(error->c_str());
        return;
    }
    setUpScene();
    Renderer::setGlowEnabled(state.range(1) != 0);
    // Work done only on first use falls in this frame, outside the timing.
    Renderer::drawFrame();
    Renderer::finish();
    for (auto _ : state) {
        Renderer::drawFrame();
        // Without this wait the time could leave out drawing still under way.
        Renderer::finish();
    }
    state.counters["triangles"] = Renderer::lastFrameStats().triangles;
    state.counters["draws"] = Renderer::lastFrameStats().drawCalls;
    Engine::shutdown();
    Window::close();
}

// Arguments: samples per pixel, glow on.
BENCHMARK(drawFrames)->Args({0, 1})->Args({4, 1})->Args({0, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace zq
