#pragma once
// The game set up once per process without a window, on a manual clock, with the tables of the smallest recorded
// fight and a transport that the fuzz target answers: for the targets that need the game's own scenes.
#include <cstdlib>
#include <functional>
#include <string>

#include "app/fighthost/RecordedFight.h"

namespace zq::fuzz {

// Stops the run: libFuzzer keeps the input that got here.
inline void check(bool ok) {
    if (!ok) std::abort();
}

// Set up on first use.
host::RecordedFight& game();
// The recorded fight the game was set up with (its replay, and the tables it was fought under).
const host::FightFile& recordedFight();
// Every request is answered by `answer` (from its address); a reply of "ok" for anything it leaves empty.
void answerRequests(std::function<std::string(const std::string& url)> answer);
// Loads the fight scene with the fight's replay request answered by `replay`, and runs it until the fight is
// ready (true) or the load gave up; then runs `framesAfter` more frames.
bool playFight(const std::string& replay, int framesAfter);

} // namespace zq::fuzz
