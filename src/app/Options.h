#pragma once
// What the program is started with: the command line, the settings file and the environment.
//
// The settings file is TOML: settings.toml in the data folder when there is one there, else in the config folder
// (XDG). The command line wins over the file, and ZERLINQ_SECRET over both for the signing secret.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "server/Server.h"

namespace zq {

struct AppOptions {
    std::string dataDir;   // the player's data; made when missing
    std::string assetsDir; // the game's own files; must exist
    // The game server's origin ("https://host[:port]"; plain http only for loopback). Empty: the built-in server,
    // run inside the process.
    std::string server;
    // The request-signing secret agreed with the server; the built-in server draws its own when empty.
    std::string secret;
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    // Desktop controls: the left mouse button turns the camera and the right one pans it.
    bool pcControls = true;
    std::string settingsFile; // the file read, or "" when none was found
    // A makers' scene opened after the login in place of the game's own; with the built-in server every account
    // of its world then holds the developer right. Empty: the game.
    std::string scene;
    // A testers' build: the administration offers the report of a problem.
    bool testBuild = false;
    // Where the trailer tool keeps its files; empty: the data folder.
    std::string trailersFolder;
    // The game's page that "rate now" opens; empty: the game's own.
    std::string storePage;
    // A link to open ("zerlinq://..." or a share link); a game running on the same data folder takes it instead.
    std::string link;

    // Set by the test driver, not by options.
    bool window = true;     // false: run without a window and draw nothing
    bool offscreen = false; // draw into memory (no desktop)
    bool silent = false;    // no sound device, even where there is one
    int loopbackRate = 0;   // above 0: mix the sound into memory at this rate instead (read with Audio::renderLoopback)
    // Faults the built-in server has in place before the game's first request.
    std::vector<server::Fault> serverFaults;
    // The built-in server's sample account starts with a few opponents' hacks on it (each a run of the referee).
    bool sampleHacks = true;
    // The wall-clock limit of one run of the referee, in seconds.
    double refereeSeconds = 20;
};

// Parsing ends in options to run with, or in an exit: --help and --version exit 0 with their text, a bad option or
// setting exits non-zero with one line.
struct AppExit {
    int code = 0;
    std::string message;
};

std::variant<AppOptions, AppExit> parseOptions(const std::vector<std::string>& args);

// The XDG folders of the game (without creating them).
std::string defaultDataDir();
std::string defaultConfigDir();

// The folder in the data folder that belongs to one server, so that one server's account and tables never reach
// another: "local" for the built-in server, else the origin made safe as a file name.
std::string serverFolderName(const std::string& origin);

// "" when the origin is usable, else why not.
std::string checkServerOrigin(const std::string& origin);

} // namespace zq
