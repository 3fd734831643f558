/*
 * Turns the command line into options and runs the game with them, or prints the parser's message
 * and returns its exit code as the process's status.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    auto parsed = zq::parseOptions(args);
    if (auto* exit = std::get_if<zq::AppExit>(&parsed)) {
        if (exit->code == 0)
            std::printf("%s%s", exit->message.c_str(), exit->message.ends_with('\n') ? "" : "\n");
        else
            std::fprintf(stderr, "zerlinq: %s\n", exit->message.c_str());
        return exit->code;
    }
    return zq::App::run(std::get<zq::AppOptions>(parsed));
}
