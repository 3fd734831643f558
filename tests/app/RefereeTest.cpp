// The referee as the server runs it: a recorded fight on stdin gives the figures of its outcome report; input that
// cannot be played gives one line of reason and status 1, never a crash.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "support/Referee.h"

namespace zq::test {
namespace {

// Reads the recording in binary mode, so its bytes and line ends reach the referee unchanged. A
// name with no file raises no error here: the result is an empty string, and the failure only
// shows later, in the test that uses it.
std::string fightFile(const std::string& name) {
    std::ifstream in(std::string(ZQ_REPLAYS_DIR) + "/" + name + ".fight", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The file's lines with one replaced (0-based).
std::string withLine(const std::string& file, size_t index, const std::string& line) {
    // At most one closing newline is cut before the split, so the split leaves no empty last piece
    // that would be written back as an extra line: "a\nb\n" becomes two lines and comes out as
    // "a\nb\n" again.
    auto lines = Delimited::split(file.substr(0, file.size() - (file.ends_with('\n') ? 1 : 0)), '\n');
    // at() throws when the recording has fewer lines than expected, so a test cannot go on with an
    // unchanged file.
    lines.at(index) = line;
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

// The whole output is compared, so the order of the fields and of the programs counts too.
// nodeIDsList and nodeLootValues run side by side: in "leeches" node 79251 gave 20 and node 79310
// gave 42. usedProgramsList holds pairs of type id and count, so "4,2,5,3" is two of type 4 and
// three of type 5.
TEST(RefereeTest, VerifyGivesTheOutcomeFiguresOfRecordedFights) {
    struct Case {
        const char* fight;
        const char* report;
    };
    // The Core and occupation with the readme right; the same ended in Stealth; loot without an objective; a
    // fight of the older format.
    const Case cases[] = {
        {"tiny", "report attackSuccess=21&goldMainLoot=516&bcMainLoot=51&nodeIDsList=&nodeLootValues=&"
                 "usedProgramsList=4,2,5,3,6,2,3,3,9,0,7,2,10,5,11,1,12,1,21,3,8,1,22,1,23,1"},
        {"stealth-small", "report attackSuccess=29&goldMainLoot=1162&bcMainLoot=57&nodeIDsList=&nodeLootValues=&"
                          "usedProgramsList=18,6,19,5,20,3,8,3,24,1"},
        {"leeches", "report attackSuccess=0&goldMainLoot=3451&bcMainLoot=0&nodeIDsList=79251,79310,79426,79436,"
                    "79486,79583,79599,79631,79685&nodeLootValues=20,42,0,0,0,0,1,0,0&"
                    "usedProgramsList=4,10,3,11,18,7,19,3,8,9"},
        {"version-1201-a", "report attackSuccess=17&goldMainLoot=1433&bcMainLoot=58&nodeIDsList=20156,20205,20244,"
                           "20279,20280,20333,20570&nodeLootValues=0,21,0,874,21,0,21&usedProgramsList=4,16,5,4,6,"
                           "6,3,9,9,7,7,6,10,8,11,8,12,8,21,5,18,13,19,6,20,6,8,6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fight);
        const RefereeRun run = runReferee(ZERLINQ_REFEREE_PATH, "verify", fightFile(c.fight));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, std::string(c.report) + "\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST(RefereeTest, ARecordingOfActsTheFightDoesNotKnowChangesNothing) {
    // Programs and nodes the network does not have, a slot beyond a node's programs and pieces that are no event:
    // the fight is played as if nobody had acted.
    const std::string file = fightFile("tiny");
    auto sections = Delimited::split(Delimited::split(file, '\n').at(3), '@');
    std::string replay;
    // The first five sections, with the "replay " keyword at the front of the first, stay as
    // recorded; only the sixth, which holds the events, is replaced. Each gets its "@" back, so
    // the line still has six sections.
    for (size_t i = 0; i < 5; ++i)
        replay += sections[i] + "@";
    replay += "s3,999999;i800,999999,3;i801,1,999;u802,1,77;x9;i;u-4,a;e4000";
    const RefereeRun run = runReferee(ZERLINQ_REFEREE_PATH, "verify", withLine(file, 3, replay));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto figures = reportFigures(run.out.substr(0, run.out.find('\n')));
    EXPECT_EQ(figures.at("attackSuccess"), "0");
    EXPECT_EQ(figures.at("goldMainLoot"), "0");
    EXPECT_EQ(figures.at("bcMainLoot"), "0");
    // Unused programs stay in the list with count 0, in the same order as in the report of the
    // recorded fight.
    EXPECT_EQ(figures.at("usedProgramsList"), "4,0,5,0,6,0,3,0,9,0,7,0,10,0,11,0,12,0,21,0,8,0,22,0,23,0");
}

TEST(RefereeTest, InputThatCannotBePlayedGivesOneLineOfReasonAndStatusOne) {
    const std::string tiny = fightFile("tiny");
    const std::string replay = Delimited::split(tiny, '\n').at(3);
    struct Case {
        const char* what;
        std::string arguments, input, reason;
    };
    const Case cases[] = {
        {"nothing", "verify", "", "1 lines, 4 expected"},
        {"three lines", "verify", tiny.substr(0, tiny.rfind("replay ")), "3 lines, 4 expected"},
        {"a line out of place", "verify", withLine(tiny, 1, "programs x@y"), "line 2 is not \"nodes ...\""},
        {"an unknown format", "verify", withLine(tiny, 0, "version 1300"), "replay format version 1300"},
        {"table versions that are no numbers", "verify", withLine(tiny, 0, "version 1204,a,2"),
         "table versions 1204,a,2"},
        {"a replay of three sections", "verify", withLine(tiny, 3, "replay a@b@c"), "3 sections, 6 expected"},
        {"tables without levels", "verify", withLine(tiny, 1, "nodes 1,2,3"), "node-types table has no levels"},
        {"a header the fight cannot be built from", "verify", withLine(tiny, 3, "replay a@b@c@d@e@s1,1"),
         "the fight cannot be built"},
        {"a fight reply for verify", "verify", withLine(tiny, 3, "fight " + replay.substr(7)),
         "line 4 is not \"replay ...\""},
        {"a replay for attack", "attack", tiny, "line 4 is not \"fight ...\""},
        {"a fight reply of four sections", "attack", withLine(tiny, 3, "fight a@b@c@d"), "4 sections, 5 expected"},
        {"no mode", "", tiny, "subcommand"},
        {"an unknown mode", "judge", tiny, "judge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RefereeRun run = runReferee(ZERLINQ_REFEREE_PATH, c.arguments, c.input);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        // This must stop the test on empty error output: the newline search below would then give
        // npos, and size() - 1 would wrap round to the same value, so the one-line check would
        // pass.
        ASSERT_TRUE(run.err.ends_with("\n")) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_TRUE(run.err.starts_with("zerlinq-referee: ")) << run.err;
        // Only a part of the message is compared, so the wording around the reason may change.
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
}

} // namespace
} // namespace zq::test
