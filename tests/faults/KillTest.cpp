// The game and its built-in server killed without warning at moments spread over a start (the world made, the
// player created and signed in, the administration loaded): the next start finds the account as it was. The short
// form kills a few times; with ZERLINQ_KILLS=N (scripts/faults) N times.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

#include "play/AdministrationJourney.h"

namespace zq::test {
namespace {

namespace fs = std::filesystem;

fs::path programDir() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

bool have(const char* tool) {
    return std::system(fmt::format("command -v {} >/dev/null 2>&1", tool).c_str()) == 0;
}

int kills() {
    const char* v = std::getenv("ZERLINQ_KILLS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 4;
}

// Runs a shell command; its output and exit code.
std::pair<std::string, int> run(const std::string& command) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {"cannot run " + command, -1};
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Moments to kill at, in seconds after the start: spread from the first instants to a loaded administration.
std::vector<double> moments(int count, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> at(0.02, 3.0);
    std::vector<double> out;
    for (int i = 0; i < count; ++i)
        out.push_back(at(rng));
    return out;
}

class KillTest : public AdministrationJourneyTest {
protected:
    // Opens the data folder in this process and waits for the sample player's administration.
    Snapshot openAndLoad() {
        startGame();
        EXPECT_TRUE(waitForScene("MAIN_SCENE_administration", 60));
        EXPECT_TRUE(waitUntil([] { return C::instance && C::instance->netReady; }, "the load"));
        wait(8); // past the quiet time after which a repaired network is uploaded
        Snapshot s = snapshot();
        s.buildSeconds.clear();
        stopGame();
        return s;
    }
    // A shell script that starts `command` and kills it without warning at each moment in turn.
    std::string killScript(const std::string& command, const std::vector<double>& at) {
        std::string script;
        for (double seconds : at)
            script += fmt::format("{} >/dev/null 2>&1 & p=$!; sleep {:.3f}; kill -9 $p 2>/dev/null; wait $p\n", command,
                                  seconds);
        script += "exit 0\n";
        const fs::path file = fs::path(dataDir).parent_path() / fmt::format("kills-{}.sh", ::getpid());
        std::ofstream(file) << script;
        return file.string();
    }
};

TEST_F(KillTest, TheSampleToolKilledAnywhereLeavesAFolderThatOpens) {
    const std::string tool = (programDir() / "zerlinq-sample").string();
    ASSERT_TRUE(fs::exists(tool)) << tool;
    const std::string script = killScript(fmt::format("'{}' '{}'", tool, dataDir), moments(kills(), 1));
    auto [out, code] = run("sh '" + script + "'");
    fs::remove(script);
    // A run that is let finish writes the sample player, whatever the killed ones left.
    auto [done, doneCode] = run(fmt::format("'{}' '{}'", tool, dataDir));
    ASSERT_EQ(doneCode, 0) << done;
    const Snapshot first = openAndLoad();
    EXPECT_GT(first.nodes.size(), 4u) << "the sample player's network";
}

TEST_F(KillTest, TheGameKilledAnywhereStartsAgainWithTheAccountIntact) {
    if (!have("xvfb-run")) GTEST_SKIP() << "needs xvfb-run";
    const std::string tool = (programDir() / "zerlinq-sample").string();
    auto [written, writtenCode] = run(fmt::format("'{}' '{}'", tool, dataDir));
    ASSERT_EQ(writtenCode, 0) << written;
    const Snapshot before = openAndLoad();
    const std::string game = fmt::format("'{}' --data-dir '{}' --size 640x360 --assets-dir '{}'",
                                         (programDir() / "zerlinq").string(), dataDir, ZERLINQ_DEFAULT_ASSETS);
    const std::string script = killScript(game, moments(kills(), 2));
    auto [out, code] = run(fmt::format("xvfb-run -a -s '-screen 0 800x600x24' sh '{}'", script));
    fs::remove(script);
    ASSERT_EQ(code, 0) << out;
    const Snapshot after = openAndLoad();
    EXPECT_EQ(describe(after), describe(before));
}

} // namespace
} // namespace zq::test
