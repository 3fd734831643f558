#pragma once
// The program: its folders, window, server and scenes, and the loop that runs them. main() and the test driver
// start the game through here, so tests run the very wiring that players do.
#include <optional>
#include <string>

#include "app/Options.h"

namespace zq::server {
class Server;
}

namespace zq::App {

// Makes the folders, opens the window (unless options.window is false), starts the built-in server when no other
// is named, and loads the start scene. Returns one line saying why when it cannot; nothing is left running then.
std::optional<std::string> start(const AppOptions& options);
bool running();
const AppOptions& options();
// The data folder of the server played on (see serverFolderName).
std::string serverDataDir();

// The server run inside the game when no other was named (null otherwise); tests give it faults.
server::Server* localServer();

// One frame: the window's events, input, finished transfers, the engine's frame (drawn when there is a window)
// and presenting it. False once the game should end (quit asked for, or the window closed).
bool step();

// Ends the scenes, the server and the window. Safe to call twice.
void stop();

// Writes a data folder whose built-in server holds a player well past the tutorials, with a developed network
// and every program, and whose stores hold that player's login: `zerlinq --data-dir DIR` plays it. The player
// is added to the folder's world when it has one. Returns why not, when it cannot.
std::optional<std::string> writeSampleDataFolder(const AppOptions& options);

// start, then steps paced to the frame rate until the end, then stop. Returns the process's exit code.
int run(const AppOptions& options);

} // namespace zq::App
