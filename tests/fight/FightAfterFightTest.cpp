// A replay plays the same in every fight of a process: a fight played again after another fight, with the game
// set up anew for each, follows the same course as its first play.
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "app/fighthost/RecordedFight.h"
#include "fight/NetFightControls.h"
#include "fight/ReplayRecorder.h"
#include "replay/FightTrace.h"

namespace zq {
namespace {

std::string path(const std::string& name) {
    return std::string(ZQ_REPLAYS_DIR) + "/" + name + ".fight";
}

std::string trace(const std::string& name) {
    host::RecordedFight fight(host::ReadFightFile(path(name)), false);
    return tools::TraceFight(fight, name, 25);
}

// Plays the fight to the middle of its attack and leaves it there, programs and all.
void leaveMidway(const std::string& name) {
    host::RecordedFight fight(host::ReadFightFile(path(name)), false);
    fight.Load();
    const int middle = (fight.firstInstallFrame() + fight.endFrame()) / 2;
    for (int i = 0; i < host::RecordedFight::kMaxFrames; ++i) {
        auto* fc = NetFightControls::instance;
        if (fc && fc->sceneReady && ReplayRecorder::actFrame() >= middle) return;
        fight.Frame();
    }
    FAIL() << name << " never reaches frame " << middle;
}

struct Case {
    const char* first;
    const char* between;
    bool midway; // the other fight is left in the middle
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.first << " around " << c.between << (c.midway ? " left midway" : "");
}

class FightAfterFightTest : public ::testing::TestWithParam<Case> {};

TEST_P(FightAfterFightTest, PlaysAsItDidBeforeTheOtherFight) {
    try {
        const std::string before = trace(GetParam().first);
        ASSERT_FALSE(before.empty());
        if (GetParam().midway)
            leaveMidway(GetParam().between);
        else
            ASSERT_FALSE(trace(GetParam().between).empty());
        const std::string after = trace(GetParam().first);
        if (after == before) return;
        size_t at = 0;
        while (at < before.size() && at < after.size() && before[at] == after[at])
            ++at;
        const size_t line = before.rfind("frame ", at);
        FAIL() << "the second play departs from the first here:\n  first  "
               << before.substr(line, before.find('\n', at) - line) << "\n  second "
               << after.substr(line, after.find('\n', at) - line);
    } catch (const host::Failure& f) {
        FAIL() << f.what;
    }
}

// Fights whose programs keep counters, swarms, sounds and timers of their own, around fights of other kinds; a
// fight left with its AI avatars still flying takes them down as the game goes.
INSTANTIATE_TEST_SUITE_P(Fights, FightAfterFightTest,
                         ::testing::Values(Case{"krakens-small", "stealth-small", false},
                                           Case{"stealth-small", "worms", false}, Case{"ais", "guardians", false},
                                           Case{"worms", "ais", true}),
                         [](const auto& info) {
                             std::string name = std::string(info.param.first) +
                                                (info.param.midway ? "_after_leaving_" : "_after_") +
                                                info.param.between;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
} // namespace zq
