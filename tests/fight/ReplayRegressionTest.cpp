// Every recorded fight under replays/ played by the tracer must follow its recorded course: whole-number fields
// equal, fractional ones within 0.1 %. Each fight runs in a process of its own, as the game's state is static.
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A word is compared with tolerance only when the word just before it on the line is one of these
// labels; a differing word after any other label fails the comparison.
const std::vector<std::string> kFractional = {"stealth", "core", "storages", "occupied", "firewall", "su", "stored"};

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// A sample: its frame line and the latest line of every node printed so far, in first-printed order.
using Sample = std::vector<std::vector<std::string>>;

// A frame line closes the sample before it, and nodes carry over from sample to sample, so a node
// that prints nothing in a frame still appears with its last line. For example "frame 1", "node 7
// a", "node 8 b", "frame 2", "node 8 c" gives two samples: 7 a with 8 b, then 7 a with 8 c. Text
// without a frame line gives no samples.
std::vector<Sample> samples(const std::string& text) {
    std::vector<Sample> out;
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::string>> latest;
    std::istringstream in(text);
    auto flush = [&] {
        Sample s{latest["frame"]};
        for (const auto& id : order)
            s.push_back(latest[id]);
        out.push_back(std::move(s));
    };
    bool any = false;
    for (std::string line; std::getline(in, line);) {
        auto w = words(line);
        if (w.empty()) continue;
        if (w[0] == "frame") {
            // The first frame line has no sample before it to close.
            if (any) flush();
            latest["frame"] = w;
            any = true;
        } else if (w[0] == "node" && w.size() > 1) {
            if (!latest.count(w[1])) order.push_back(w[1]);
            latest[w[1]] = w;
        }
    }
    // No frame line follows the last sample, so it is closed here.
    if (any) flush();
    return out;
}

bool same(const std::vector<std::string>& want, const std::vector<std::string>& got) {
    if (want.size() != got.size()) return false;
    for (size_t i = 0; i < want.size(); ++i) {
        if (want[i] == got[i]) continue;
        // The first word has no label before it and so has to match exactly.
        const std::string& label = i > 0 ? want[i - 1] : "";
        if (std::find(kFractional.begin(), kFractional.end(), label) == kFractional.end()) return false;
        const double a = std::stod(want[i]), b = std::stod(got[i]);
        // The allowance is a thousandth of the larger magnitude, but at least 0.001, so that
        // values near zero do not fail on rounding. 500 against 500.4 passes, with 0.5004 allowed;
        // 0.2 against 0.202 fails, as the floor of 0.001 applies.
        if (std::fabs(a - b) > std::max(1e-3, 1e-3 * std::max(std::fabs(a), std::fabs(b)))) return false;
    }
    return true;
}

std::string join(const std::vector<std::string>& w) {
    std::string s;
    for (const auto& x : w)
        s += (s.empty() ? "" : " ") + x;
    return s;
}

// Returns what the shell command prints and puts the wait status of pclose in status, or -1 when
// no pipe could be opened. Zero means that the command ran and exited with 0.
std::string run(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    std::array<char, 4096> buf{};
    while (size_t n = std::fread(buf.data(), 1, buf.size(), pipe))
        out.append(buf.data(), n);
    // Closed only after the output is read to its end: pclose waits for the command, which could
    // otherwise be stuck on a full pipe or be cut off while writing.
    status = pclose(pipe);
    return out;
}

// A file that cannot be opened reads as empty text; the test then stops at its check that the
// recording has samples.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> fights() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(ZQ_REPLAYS_DIR))
        if (e.path().extension() == ".fight") names.push_back(e.path().stem().string());
    // Directory iteration has no fixed order; sorting keeps the order of the tests the same from
    // run to run.
    std::sort(names.begin(), names.end());
    return names;
}

class ReplayRegressionTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ReplayRegressionTest, FollowsItsRecordedCourse) {
    const fs::path dir = ZQ_REPLAYS_DIR;
    int status = 0;
    // The quotes keep a path with spaces in one piece. Error output is joined to the normal output
    // so that a failing tracer's message shows in the assertion; samples skips any line that
    // starts with neither "frame" nor "node".
    const std::string got =
        run(std::string("'") + ZQ_TRACER + "' '" + (dir / (GetParam() + ".fight")).string() + "' 2>&1", status);
    ASSERT_EQ(status, 0) << got.substr(0, 500);
    const auto want = samples(readFile(dir / (GetParam() + ".trace")));
    const auto have = samples(got);
    // Without this, an empty recording and a silent tracer would agree and the test would pass
    // without comparing anything.
    ASSERT_FALSE(want.empty());
    // Runs to the longer of the two, so a replay that ends early and one that goes on too long
    // both fail. One of the two asserts below stops the test before the shorter list is read past
    // its end.
    for (size_t i = 0; i < std::max(want.size(), have.size()); ++i) {
        ASSERT_LT(i, have.size()) << "the replay stops before frame " << want[i][0][1];
        ASSERT_LT(i, want.size()) << "the replay goes on past its end: " << join(have[i][0]);
        for (size_t j = 0; j < std::max(want[i].size(), have[i].size()); ++j) {
            // A line that one side lacks is replaced by the single word "nothing", which matches
            // no frame or node line, so an extra or absent node fails with a readable message.
            const auto a = j < want[i].size() ? want[i][j] : std::vector<std::string>{"nothing"};
            const auto b = j < have[i].size() ? have[i][j] : std::vector<std::string>{"nothing"};
            ASSERT_TRUE(same(a, b)) << "frame " << want[i][0][1] << "\n  want " << join(a) << "\n  got  " << join(b);
        }
    }
}

// Test names may not hold characters such as "-", so "stealth-small" becomes "stealth_small".
// Names must also stay unique: two fights that differ only in such characters would clash.
INSTANTIATE_TEST_SUITE_P(Fights, ReplayRegressionTest, ::testing::ValuesIn(fights()), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(ReplayTracerTest, ADamagedFileGivesAClearErrorAndFails) {
    const fs::path bad = fs::temp_directory_path() / "zq-damaged.fight";
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before the tracer opens it.
    std::ofstream(bad) << "version 1204\nnodes 1,2@3\nprograms x@y\nreplay only@three@sections\n";
    int status = 0;
    const std::string out = run(std::string("'") + ZQ_TRACER + "' '" + bad.string() + "' 2>&1", status);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("sections"), std::string::npos) << out;
    fs::remove(bad);
}

} // namespace
