#pragma once
// A fresh engine on a manual clock with a 1280 x 720 screen, input fed by the test, and the touch layer's
// shared state cleared.
#include <string>

#include "platform/device/Display.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "shell/input/TouchTracker.h"
#include "support/EngineFixture.h"

namespace zq::test {

class ShellFixture : public EngineFixture {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override {
        EngineFixture::SetUp();
        Input::reset();
        Display::clearSafeArea();
        Display::setScreen({1280, 720}, Display::kDefaultDpi);
        TouchTracker::ResetState();
    }
    void TearDown() override {
        Input::reset();
        TouchTracker::ResetState();
        EngineFixture::TearDown();
    }
    // One frame with what was pushed before it.
    void frame(double seconds = kFrame) {
        Input::beginFrame();
        step(seconds);
    }
    void frames(int n, double seconds = kFrame) {
        for (int i = 0; i < n; ++i)
            frame(seconds);
    }
    void pressKey(Key k) {
        Input::pushKey(k, true);
        frame();
        Input::pushKey(k, false);
        frame();
    }
    // A term of the current language, for texts that the code under test translates.
    static void term(const std::string& name, const std::string& text) {
        if (LocalisationStore::languageIndex("en") < 0) LocalisationStore::setCurrentLanguage("English", "en");
        if (!LocalisationStore::hasTerm(name)) LocalisationStore::addTerm(name);
        LocalisationStore::setTranslation(name, LocalisationStore::languageIndex("en"), text);
    }
};

} // namespace zq::test
