#pragma once
// The app's data folder and whole-file access. Writes are atomic: a reader sees the old file or the new one,
// never a part, also after a kill or a power cut.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zq::Files {

// The folder that holds everything the game keeps between runs. The app sets it (from --data-dir); until then
// it is $XDG_DATA_HOME/zerlinq, or ~/.local/share/zerlinq.
void setDataFolder(const std::string& folder);
const std::string& dataFolder();
// $XDG_DATA_HOME/zerlinq (when that is an absolute path), else ~/.local/share/zerlinq: the folder before any is set.
std::string defaultDataFolder();
// A path inside the data folder.
std::string inDataFolder(const std::string& relative);

// The whole file, or nothing when it is absent or cannot be read.
std::optional<std::string> read(const std::string& path);
// Replaces the file (writing a temporary beside it, then renaming), making missing folders. Owner-only files
// get mode 0600 from the start. False, with an error logged, when it cannot.
bool write(const std::string& path, std::string_view data, bool ownerOnly = false);
bool remove(const std::string& path);
bool exists(const std::string& path);
bool createFolder(const std::string& path);
// The names of the files in a folder, sorted; empty when the folder is absent.
std::vector<std::string> list(const std::string& folder);

} // namespace zq::Files
