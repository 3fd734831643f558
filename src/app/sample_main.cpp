// zerlinq-sample DIR: writes a data folder with a player well past the tutorials (test tooling).
#include <cstdio>
#include <string>

#include "app/App.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]).starts_with("-")) {
        std::fputs("usage: zerlinq-sample DIR\n"
                   "  Writes a data folder whose built-in server holds a developed player; play it with\n"
                   "  zerlinq --data-dir DIR\n",
                   argc == 2 ? stdout : stderr);
        // With no argument the usage goes to stderr and the status is 2; "--help" prints it to
        // stdout with 0; another option such as "--foo" also prints to stdout, but with 2.
        return argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") ? 0 : 2;
    }
    // The first entry stands for the program's name, as argv[0] does in the game's own main.
    auto parsed = zq::parseOptions({"zerlinq-sample", "--data-dir", argv[1]});
    if (auto* exit = std::get_if<zq::AppExit>(&parsed)) {
        std::fprintf(stderr, "zerlinq-sample: %s\n", exit->message.c_str());
        // No folder was written, so even an exit with code 0 is reported as 2.
        return exit->code ? exit->code : 2;
    }
    auto options = std::get<zq::AppOptions>(parsed);
    options.window = false;
    options.silent = true;
    if (auto error = zq::App::writeSampleDataFolder(options)) {
        std::fprintf(stderr, "zerlinq-sample: %s\n", error->c_str());
        return 1;
    }
    return 0;
}
