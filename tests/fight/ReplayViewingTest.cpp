// A replay has the same state in every recorded frame however it is watched: at other frame rates, at speed 4,
// paused and resumed, with the viewer tapping nodes and the sky, drawn, and after the game's tables have changed. Each
// watching is compared, step by step and node by node, with the plain one: a frame a step.
#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>

#include "app/fighthost/RecordedFight.h"
#include "platform/render/Renderer.h"
#include "replay/FightTrace.h"

namespace zq {
namespace {

std::map<int, std::string> watch(const std::string& name, const tools::Viewing& viewing, bool newerTables = false,
                                 bool drawn = false) {
    host::RecordedFight fight(host::ReadFightFile(std::string(ZQ_REPLAYS_DIR) + "/" + name + ".fight"), false);
    if (newerTables) fight.UseNewerTables();
    if (drawn)
        if (auto error = fight.DrawEveryFrame()) throw host::Failure{"no window to draw in: " + *error};
    auto states = tools::StepStates(fight, name, viewing);
    if (drawn && Renderer::lastFrameStats().triangles == 0) throw host::Failure{"the fight was not drawn"};
    return states;
}

struct Case {
    const char* fight;
    const char* how;
    tools::Viewing viewing;
    bool newerTables = false; // watched after the game's tables have changed
    bool drawn = false;       // every frame drawn on the software renderer
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.fight << " " << c.how;
}

class ReplayViewingTest : public ::testing::TestWithParam<Case> {};

TEST_P(ReplayViewingTest, EveryFrameHasTheStateOfThePlainPlay) {
    try {
        const auto plain = watch(GetParam().fight, {});
        const auto viewed = watch(GetParam().fight, GetParam().viewing, GetParam().newerTables, GetParam().drawn);
        ASSERT_GT(plain.size(), 100u);
        for (const auto& [frame, state] : plain) {
            auto it = viewed.find(frame);
            ASSERT_NE(it, viewed.end()) << "frame " << frame << " was never played";
            ASSERT_EQ(it->second, state) << "frame " << frame;
        }
        EXPECT_EQ(viewed.size(), plain.size()) << "frames played beyond the plain play's end";
    } catch (const host::Failure& f) {
        FAIL() << f.what;
    }
}

tools::Viewing at(double fps, int speed = 1) {
    tools::Viewing v;
    v.frameSeconds = 1.0 / fps;
    v.speed = speed;
    return v;
}

tools::Viewing pausedAndTapped(double fps, int speed) {
    tools::Viewing v = at(fps, speed);
    v.pauseAt = {120, 300, 301, 700};
    v.tapNodes = true;
    return v;
}

// Drawing every frame is slow on the software renderer: one pause is enough there.
tools::Viewing drawnPausedAndTapped(double fps, int speed) {
    tools::Viewing v = pausedAndTapped(fps, speed);
    v.pauseAt = {300};
    return v;
}

// Fights of stealth, of brute force with swarms and AIs, and of portals and gates, each watched in the ways that
// change how many steps a frame runs and what the viewer's taps reach.
INSTANTIATE_TEST_SUITE_P(
    Fights, ReplayViewingTest,
    ::testing::Values(Case{"stealth-small", "at_60_fps", at(60)}, Case{"stealth-small", "at_12_fps", at(12)},
                      Case{"stealth-small", "paused_and_tapped", pausedAndTapped(30, 1)},
                      Case{"krakens-small", "at_speed_4", at(30, 4)},
                      Case{"krakens-small", "at_speed_4_paused_and_tapped_at_144_fps", pausedAndTapped(144, 4)},
                      Case{"ais", "at_speed_4_paused_and_tapped", pausedAndTapped(30, 4)},
                      Case{"portals", "at_speed_2_at_20_fps", at(20, 2)},
                      Case{"stealth-brute", "paused_and_tapped_at_60_fps", pausedAndTapped(60, 1)},
                      Case{"everything", "after_the_tables_changed", at(25), true},
                      Case{"version-1201-a", "after_the_tables_changed", at(30, 4), true},
                      Case{"stealth-small", "drawn", at(25), false, true},
                      Case{"stealth-small", "drawn_at_speed_4_paused_and_tapped", drawnPausedAndTapped(30, 4), false,
                           true}),
    [](const auto& info) {
        std::string name = std::string(info.param.fight) + "_" + info.param.how;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

} // namespace
} // namespace zq
