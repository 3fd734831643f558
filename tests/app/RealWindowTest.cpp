// The program itself in a real window on a virtual X display, driven by synthetic mouse and keyboard events the way
// a desktop delivers them: it opens, takes a click, and the back key ends it cleanly.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

namespace zq {
namespace {

namespace fs = std::filesystem;

std::string programPath() {
    return (fs::read_symlink("/proc/self/exe").parent_path() / "zerlinq").string();
}

bool have(const char* tool) {
    return std::system(fmt::format("command -v {} >/dev/null 2>&1", tool).c_str()) == 0;
}

// Runs a shell command; its output and exit code.
std::pair<std::string, int> run(const std::string& command) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {"cannot run " + command, -1};
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    int status = pclose(pipe);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(RealWindow, OpensTakesAClickAndQuitsOnEscape) {
    if (!have("xvfb-run") || !have("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
    ASSERT_TRUE(fs::exists(programPath())) << programPath();
    fs::path data = fs::temp_directory_path() / fmt::format("zq-window-{}", static_cast<long>(getpid()));
    fs::remove_all(data);
    // xdotool waits (--sync) for the window to be mapped; `wait` returns the game's own exit code. The outer
    // timeout only guards against a game that never quits.
    fs::create_directories(data);
    std::ofstream(data / "drive.sh") << fmt::format(
        "'{}' --data-dir '{}' --size 800x600 & game=$!\n"
        "win=$(xdotool search --sync --onlyvisible --name Zerlinq | head -n1)\n"
        "xdotool mousemove --window \"$win\" 400 300 click 1\n"
        "xdotool key --window \"$win\" Escape\n"
        "wait $game\n",
        programPath(), (data / "game").string());
    auto [out, code] =
        run(fmt::format("timeout 60 xvfb-run -a -s '-screen 0 1024x768x24' sh '{}'", (data / "drive.sh").string()));
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("window 800x600 (x11"), std::string::npos) << out;
    fs::remove_all(data);
}

} // namespace
} // namespace zq
