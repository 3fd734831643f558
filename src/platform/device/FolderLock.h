#pragma once
// One game per data folder: the game that runs on a folder holds an exclusive lock on a file in it for as long as
// it runs. The system drops the lock when the process ends, however it ends, so a crash leaves nothing to clear.
#include <string>

namespace zq::FolderLock {

// Takes the folder for this game; false when another game holds it (or the lock file cannot be made).
bool take(const std::string& dataFolder);
// Gives the folder up; nothing when none is held.
void release();
// Another game (or another start in this process) holds the folder.
bool heldElsewhere(const std::string& dataFolder);

} // namespace zq::FolderLock
