// Test tooling: plays a recorded fight (a .fight file: replay format version, node-types table, program-types
// table, replay text) through the game's own loaders and fight scene, without a window and on a manual clock,
// and prints a sample of the fight's state after every fixed step whose frame is a multiple of N.
//
//     zerlinq-trace FILE [--every N] [--verbose]
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "app/fighthost/RecordedFight.h"
#include "replay/FightTrace.h"

using namespace zq;

int main(int argc, char** argv) {
    CLI::App app("Plays a recorded fight and prints its course");
    std::string file;
    int every = 25;
    bool verbose = false;
    app.add_option("file", file, "the .fight file")->required();
    app.add_option("--every", every, "sample every N frames")->check(CLI::PositiveNumber);
    app.add_flag("--verbose", verbose, "print the game's log and requests on stderr");
    CLI11_PARSE(app, argc, argv);
    try {
        host::RecordedFight fight(host::ReadFightFile(file), verbose);
        std::fputs(tools::TraceFight(fight, file, every).c_str(), stdout);
        std::fflush(stdout);
        return 0;
    } catch (const host::Failure& f) {
        std::fprintf(stderr, "zerlinq-trace: %s\n", f.what.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zerlinq-trace: %s: %s\n", file.c_str(), e.what());
    }
    return 1;
}
