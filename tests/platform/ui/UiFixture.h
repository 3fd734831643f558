#pragma once
// A UI root on a 1280 x 720 screen over a fresh engine, and a finger to press with.
#include "platform/device/Display.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiRoot.h"
#include "support/EngineFixture.h"

namespace zq::test {

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::reset();
        Display::clearSafeArea();
        Display::setScreen({1280, 720}, Display::kDefaultDpi);
        root = &Engine::createObject("Root").addComponent<UiRoot>();
    }
    void TearDown() override {
        Input::reset();
        EngineFixture::TearDown();
    }
    // One frame of 1/60 s with what was pushed before it.
    void frame(double seconds = 1.0 / 60) {
        Input::beginFrame();
        step(seconds);
    }
    // Screen pixels of a point in root units.
    glm::vec2 px(glm::vec2 ui) const { return root->uiToScreen(ui); }

    void touch(TouchPhase phase, glm::vec2 ui) {
        Input::pushTouch(1, phase, px(ui));
        frame();
    }
    void tap(glm::vec2 ui) {
        touch(TouchPhase::Began, ui);
        touch(TouchPhase::Ended, ui);
    }
    template <class W = Widget> W& widget(const std::string& name, Rect r, SceneObject* parent = nullptr) {
        auto& o = Engine::createObject(name, parent ? parent : &root->object());
        auto& w = o.addComponent<W>();
        w.setPivot({0, 0});
        w.setSize({r.w, r.h});
        o.setPosition({r.x, r.y, 0});
        return w;
    }

    UiRoot* root = nullptr;
};

} // namespace zq::test
