#pragma once
// The data folder that a fight played without a window (the referee's, the tracer's) keeps while it runs: one for
// each process, under the system's temporary folder. The fight removes it when it ends; whoever started a process
// that was killed or crashed removes what it left.
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace zq {

inline std::filesystem::path fightDataFolder(pid_t process) {
    return std::filesystem::temp_directory_path() / ("zerlinq-fight-" + std::to_string(process));
}

} // namespace zq
