#pragma once
// A fresh engine on a manual clock for each test.
#include <gtest/gtest.h>
#include <memory>

#include "platform/core/Clock.h"
#include "platform/scene/Engine.h"

namespace zq::test {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<ManualTimeSource>();
        Clock::setSource(clock);
        Engine::shutdown();
        Engine::runFrame(); // the first frame has no elapsed time
    }
    void TearDown() override {
        Engine::shutdown();
        Clock::setSource(nullptr);
    }
    // Advances the clock and runs one frame.
    void step(double seconds) {
        clock->advance(seconds);
        Engine::runFrame();
    }
    std::shared_ptr<ManualTimeSource> clock;
};

} // namespace zq::test
