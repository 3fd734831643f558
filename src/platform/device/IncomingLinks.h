#pragma once
// Links that open the game: given on the command line, or handed over by a later start of the program on the same
// data folder while this one runs. The running game listens on a pipe in its data folder that only its user may
// write to; a later start writes its link there and ends. Links wait in a queue until the game takes them.
#include <string>
#include <vector>

namespace zq::IncomingLinks {

// Adds a link to the queue.
void deliver(const std::string& link);
// The links delivered since the last call, oldest first.
std::vector<std::string> take();

// Starts listening for links from later starts; false when the pipe cannot be made.
bool listen(const std::string& dataFolder);
void stopListening();
// Reads what later starts have written; once a frame.
void poll();
// Hands a link to a game listening on that data folder; false when none listens there.
bool sendToRunning(const std::string& dataFolder, const std::string& link);

} // namespace zq::IncomingLinks
