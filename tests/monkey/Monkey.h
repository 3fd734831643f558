#pragma once
// Random pointer and key events over the running game, chosen from a seed: taps on what a player can reach (the
// buttons shown and the network's nodes) and anywhere, double taps, holds, drags, wheel turns, pinches, keys,
// typed text, waits and switches away. The same seed on the same game gives the same events.
#include <cstdint>
#include <deque>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/GameTest.h"

namespace zq::test {

class Monkey {
public:
    Monkey(GameTest& game, uint32_t seed)
        : game_(game)
        , rng_(seed) {}

    // Acts once; a game that asked to end (its quit button) is started again, as the player would.
    void step();
    // The last events, oldest first, for a failure's message.
    std::string trail() const;
    int restarts() const { return restarts_; }
    // The scenes the events were in.
    const std::set<std::string>& scenes() const { return scenes_; }

private:
    glm::vec2 anywhere();
    // The centre of a button the player can reach, or of a node seen free of the UI; else anywhere. Names what
    // it chose in `what`.
    glm::vec2 target(std::string& what);
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    float between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
    void note(std::string event);
    // Notes the purse when it changed since the last event.
    void notePurse();

    GameTest& game_;
    std::mt19937 rng_;
    std::deque<std::string> trail_;
    int restarts_ = 0;
    std::set<std::string> scenes_;
    std::string purse_;
};

// How many events and which seeds: the fixed short form, unless ZERLINQ_MONKEY_EVENTS and ZERLINQ_MONKEY_SEEDS
// ("1,2,3") ask for a longer run.
int monkeyEvents(int shortForm);
std::vector<uint32_t> monkeySeeds(std::vector<uint32_t> shortForm);

} // namespace zq::test
