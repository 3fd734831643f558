#pragma once
// The referee program run as the server runs it: the input on stdin, its answer and its reason read back.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "core/util/DelimitedText.h"

namespace zq::test {

// Under the address and undefined-behaviour sanitizers, in their unoptimised build, the fight code runs some eighty
// times slower than in a release build, and so does every run of the referee: a hack that it plays in a second
// takes a minute or more on a loaded machine. There a test gives the referee's runs that much longer, so that none is
// cut off for the build's slowness alone.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSlowBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSlowBuild = true;
#else
inline constexpr bool kSlowBuild = false;
#endif
#else
inline constexpr bool kSlowBuild = false;
#endif
// The wall-clock limit of a referee's run in tests: the game's own, or that much longer in a slow build.
inline constexpr double kRefereeSeconds = kSlowBuild ? 900 : 20;

struct RefereeRun {
    std::string out, err;
    int status = -1; // the exit status; -1 when it did not exit
};

inline RefereeRun runReferee(const std::string& program, const std::string& arguments, const std::string& input) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("zq-referee-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "in", std::ios::binary) << input;
    const std::string command =
        "'" + program + "' " + arguments + " < '" + (dir / "in").string() + "' 2> '" + (dir / "err").string() + "'";
    RefereeRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(dir / "err", std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::error_code ec;
    fs::remove_all(dir, ec);
    return run;
}

// The figures of a "report " line by name; empty when the line is not one.
inline std::map<std::string, std::string> reportFigures(const std::string& line) {
    std::map<std::string, std::string> out;
    if (line.rfind("report ", 0) != 0) return out;
    for (const auto& pair : Delimited::split(line.substr(7), '&'))
        if (const size_t eq = pair.find('='); eq != std::string::npos) out[pair.substr(0, eq)] = pair.substr(eq + 1);
    return out;
}

} // namespace zq::test
