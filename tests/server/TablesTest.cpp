// The game's tables: the built-in ones keep what the game and its tutorials rely on, and a broken file is named
// with its line.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>

#include "core/util/DelimitedText.h"
#include "server/Accounts.h"
#include "server/Administration.h"
#include "server/Network.h"
#include "server/Opponents.h"
#include "server/Server.h"
#include "server/tables/Catalog.h"
#include "server/tables/GameTables.h"

namespace zq::server::test {

namespace {
// The function-local static loads the tables on the first call and keeps them until the program
// ends, so references that the helpers below take out of them stay valid. If the load throws, the
// static stays unset and the next call tries again.
std::shared_ptr<const GameTables> builtIn() {
    static auto tables = GameTables::load(defaultTablesDir());
    return tables;
}

// Levels count from 1 and the vector from 0, so level 1 is element 0. Level 0 becomes a huge index
// after the cast, and at() throws for it just as for a level beyond the last.
const NodeLevel& level(int type, int l) {
    return builtIn()->node(type).levels.at(static_cast<size_t>(l - 1));
}
const ProgramLevel& programLevel(int type, int l) {
    return builtIn()->program(type).levels.at(static_cast<size_t>(l - 1));
}
} // namespace

// The counts of types are exact, so adding a node or program type means changing them here; most
// of the other limits are bounds that leave room for tuning.
TEST(Tables, BuiltInTablesKeepTheGamesLimits) {
    const GameTables& t = *builtIn();
    EXPECT_EQ(t.nodes().size(), 18u);
    EXPECT_EQ(t.programs().size(), 22u);
    EXPECT_GE(t.coreLevels(), 10);
    EXPECT_LE(t.node(NodeId::Compiler).levels.size(), 4u);
    EXPECT_GE(t.reach(), 3);
    for (const auto& [id, node] : t.nodes()) {
        // A programId of 0 marks a node type without a program of its own, which has no program
        // levels to compare with.
        if (node.info->programId == 0) continue;
        // A node may not have more levels than its program, so that each node level has a program
        // level of the same number: five node levels beside four program levels fail here.
        EXPECT_LE(node.levels.size(), t.program(node.info->programId).levels.size()) << node.info->file;
        for (const auto& l : node.levels)
            EXPECT_GE(l.slots, 2) << node.info->file;
    }
    for (const auto& [id, program] : t.programs()) {
        for (const auto& l : program.levels) {
            EXPECT_GE(l.compileTimeSeconds, 1) << program.info->file;
            // A delay of 0 is accepted for programs that don't shoot.
            if (program.info->shoots) EXPECT_GT(l.shotDelay, 0) << program.info->file;
        }
    }
    // The six shared tables, node and program types each have a version of their own text.
    auto nodeText = Delimited::split(t.nodeTypesText().text, '@');
    ASSERT_EQ(nodeText.size(), 3u);
    // Each record ends with ";", so splitting leaves one empty piece at the end, which the
    // subtraction removes. There is one record per node type and Core level: with 10 Core levels,
    // 180 records come from 181 pieces.
    EXPECT_EQ(Delimited::split(nodeText[2], ';').size() - 1, 18u * static_cast<size_t>(t.coreLevels()));
    for (const auto& record : Delimited::split(Delimited::split(t.programTypesText().text, '@')[1], ';'))
        if (!record.empty()) EXPECT_EQ(Delimited::split(record, ',').size(), 18u) << record;
    // The campaign test below reads mission fields by position up to index 28, so it relies on
    // this count too.
    for (const auto& record : Delimited::split(t.missionsText().text, ';'))
        if (!record.empty()) EXPECT_EQ(Delimited::split(record, ',').size(), 29u);
}

// What the tutorials' scripts assume of a new account and the first levels.
TEST(Tables, NewAccountAndFirstLevelsFitTheTutorials) {
    const GameTables& t = *builtIn();
    const NewAccount& a = t.newAccount();
    EXPECT_EQ((std::vector<int>{NodeId::Connection, NodeId::Library, NodeId::Core, NodeId::Farm}), a.chain);
    EXPECT_EQ(a.builders, 1);
    EXPECT_GE(t.node(NodeId::Core).extra(1, "total_nodes"), 6);
    EXPECT_GE(t.node(NodeId::Core).extra(2, "total_nodes"), 9);
    EXPECT_LE(level(NodeId::Core, 2).prerequisite, 1); // Core 2 needs no further Connection

    const int atCore1[] = {NodeId::Sentry, NodeId::BitcoinMine, NodeId::Compiler};
    const int atCore2[] = {NodeId::Database, NodeId::BitcoinMixer, NodeId::Evolver};
    // Both sums start with the upgrade to Core 2; the loop over the two lists adds the first level
    // of all six node types to them.
    int gold = level(NodeId::Core, 2).price, experience = level(NodeId::Core, 2).experience;
    for (int type : atCore1) {
        // For these nodes the prerequisite is a Core level: the first list must be buildable at
        // Core 1, the second at Core 2. maxAt() has to allow at least one of the type at that same
        // level.
        EXPECT_EQ(level(type, 1).prerequisite, 1) << type;
        EXPECT_GE(t.node(type).maxAt(1), 1) << type;
    }
    for (int type : atCore2) {
        EXPECT_EQ(level(type, 1).prerequisite, 2) << type;
        EXPECT_GE(t.node(type).maxAt(2), 1) << type;
    }
    // The arrays turn into plain pointers here and lose their length, so the inner loop's bound of
    // 3 must change together with the lists.
    for (const int* list : {atCore1, atCore2}) {
        for (int i = 0; i < 3; ++i) {
            const NodeLevel& l = level(list[i], 1);
            // Currency 0 is gold. A price in another currency would make the gold sum below
            // meaningless.
            EXPECT_EQ(l.currency, 0) << list[i];
            EXPECT_GE(l.buildTimeSeconds, 5) << list[i];
            EXPECT_LE(l.buildTimeSeconds, 15) << list[i];
            gold += l.price;
            experience += l.experience;
        }
    }
    EXPECT_EQ(level(NodeId::Core, 2).currency, 0);
    EXPECT_GE(level(NodeId::Core, 2).buildTimeSeconds, 30);
    EXPECT_LE(level(NodeId::Core, 2).buildTimeSeconds, 60);
    // The account's starting gold must pay for the whole list without any income, and on the next
    // line that same gold must fit into a level 1 Core.
    EXPECT_LE(gold, a.gold);
    EXPECT_LE(a.gold, t.node(NodeId::Core).extra(1, "capacity_gold"));
    EXPECT_LE(a.experience + experience, 400);

    auto builders = Delimited::split(t.buildersText().text, ';');
    // The second record is the second builder and its second field the price. A missing record or
    // a price that is no number throws here and fails the test.
    int secondBuilder = Delimited::parseInt(Delimited::split(builders.at(1), ',').at(1)).value();
    // After the second builder 20 credits must remain: at a price of 200 the account needs at
    // least 220.
    EXPECT_GE(a.credits, secondBuilder + 20);
    EXPECT_LE(a.credits, 509);

    ASSERT_EQ(a.programs.size(), 1u);
    EXPECT_EQ(a.programs[0].typeId, 3);
    EXPECT_EQ(a.programs[0].level, 1);
    const ProgramLevel& beam = programLevel(3, 1);
    EXPECT_EQ(beam.size, 1);
    EXPECT_GE(t.node(NodeId::Library).extra(1, "capacity"), 15);
    // Fifteen Beams are the measure here: they must fit into the Library, be paid from the
    // starting bitcoins and compile within a minute, which allows at most 4 seconds for each.
    EXPECT_LE(15 * beam.compilePrice, a.bitcoins);
    EXPECT_LE(15 * beam.compileTimeSeconds, 60);
    // One level-1 Beam out-damages the regeneration of the first nodes (percent of the firewall per second).
    for (int type : {NodeId::Library, NodeId::Core, NodeId::Farm}) {
        const NodeLevel& l = level(type, 1);
        // Both sides are multiplied by 100, which avoids a division. A firewall of 150 with 3
        // percent regains 4.5 a second: strength 4 gives 400 against 450 and fails, strength 5
        // gives 500 and passes.
        EXPECT_GT(beam.strength * 100, l.firewall * l.regenerationPercent) << type;
    }
    EXPECT_GT(t.node(NodeId::Core).extra(1, "download_speed_per_s"), 0);
    EXPECT_GT(t.node(NodeId::Farm).extra(1, "download_speed_per_s"), 0);
    // Tutorial B's scripted fight: Worms 10/5/5 against Sentry 20/10/5 (install, shot, travel in tenths).
    const ProgramLevel& worms = programLevel(5, 1);
    const ProgramLevel& sentry = programLevel(13, 1);
    // These are exact values, not bounds, because the fight is scripted: Worms install in 1 second
    // and shoot every half second, the Sentry takes 2 seconds and shoots once a second.
    EXPECT_EQ((std::array{worms.installTime, worms.shotDelay, worms.packetTravelTime}), (std::array{10, 5, 5}));
    EXPECT_EQ((std::array{sentry.installTime, sentry.shotDelay, sentry.packetTravelTime}), (std::array{20, 10, 5}));

    Network start;
    // Edges hold positions in the node list, not ids. Each node after the first is joined to the
    // one before it, so the four nodes get the edges 0-1, 1-2 and 2-3.
    for (size_t i = 0; i < a.chain.size(); ++i) {
        start.nodes.push_back({0, a.chain[i], 1, 0, 0, {}});
        if (i) start.edges.emplace_back(static_cast<int>(i) - 1, static_cast<int>(i));
    }
    // checkNetwork() answers with the text of the problem, and an empty text means that the
    // network is accepted.
    EXPECT_EQ(checkNetwork(start, t, maxNodeEdges), "");
}

// Edges beyond a node's slots: the game would drop them when it rebuilds the network from its text.
std::string overfullNodes(const Network& net) {
    std::vector<int> edges(net.nodes.size(), 0);
    // An edge takes up a slot at both of its ends, so it counts for two nodes.
    for (auto [a, b] : net.edges) {
        ++edges[static_cast<size_t>(a)];
        ++edges[static_cast<size_t>(b)];
    }
    std::string out;
    // Using up every slot is fine and only more is reported: with 3 slots, 3 edges pass and a
    // fourth adds the node to the text. An empty result means that no node has too many.
    for (size_t i = 0; i < net.nodes.size(); ++i)
        if (edges[i] > edgeSlots(net.nodes[i].typeId))
            out += "node " + std::to_string(i) + " of type " + std::to_string(net.nodes[i].typeId) + " has " +
                   std::to_string(edges[i]) + " edges; ";
    return out;
}

TEST(Tables, GeneratedOpponentsHaveValidNetworksAtEveryLevelInManyCountries) {
    const GameTables& t = *builtIn();
    // The seed and the time are fixed, so each run checks the same 300 opponents.
    auto opponents = generateOpponents(t, 300, 7, 1800000000);
    std::set<int> coreLevels, countries;
    std::set<std::string> names;
    for (const auto& o : opponents) {
        EXPECT_EQ(checkNetwork(o.network, t, maxNodeEdges), "") << o.name << " at Core " << o.network.coreLevel();
        EXPECT_EQ(overfullNodes(o.network), "") << o.name;
        coreLevels.insert(o.network.coreLevel());
        countries.insert(o.country);
        names.insert(o.name);
        const std::string text = networkText(o.network, 5, 1800000000);
        EXPECT_EQ(Delimited::split(text, '@').size(), 2u);
    }
    // Repeated levels collapse in the set, so the sizes agree only if the 300 opponents cover as
    // many different Core levels as the tables have.
    EXPECT_EQ(static_cast<int>(coreLevels.size()), t.coreLevels());
    EXPECT_GE(countries.size(), 30u);
    EXPECT_EQ(names.size(), opponents.size());
    // The third of 3 opponents must equal the third of 300: the number asked for may not influence
    // those generated earlier.
    EXPECT_EQ(generateOpponents(t, 3, 7, 1800000000)[2].name, opponents[2].name); // the same seed, the same world
}

TEST(Tables, TheSampleAccountHasAValidDevelopedNetworkAndEveryProgram) {
    const GameTables& t = *builtIn();
    PlayerSetup sample = sampleSetup(t, 1800000000);
    EXPECT_EQ(checkNetwork(sample.network, t, maxNodeEdges), "");
    EXPECT_EQ(overfullNodes(sample.network), "");
    EXPECT_GE(sample.network.coreLevel(), 5);
    std::set<int> types;
    for (const auto& n : sample.network.nodes)
        types.insert(n.typeId);
    for (int type : {NodeId::Compiler, NodeId::Evolver, NodeId::Library, NodeId::Farm, NodeId::BitcoinMine})
        EXPECT_TRUE(types.count(type)) << type;
    // Of the 22 program types, 22 - 5 = 17 remain.
    EXPECT_EQ(sample.programs.size(), 17u); // every type but the five security programs
    for (const auto& p : sample.programs) {
        EXPECT_GE(p.level, 1) << p.typeId;
        EXPECT_GE(p.copies, 1) << p.typeId << " level " << p.level;
    }
    // 10000 is the progress at which the tutorials are over.
    EXPECT_EQ(sample.tutorial, 10000);
}

// The parameters are the file, the text to find in it, its replacement and a pattern for the
// expected message. Each case breaks its own fresh copy of the built-in tables.
class BrokenTables : public ::testing::TestWithParam<std::tuple<const char*, const char*, const char*, const char*>> {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("zerlinq-tables-" + std::to_string(::getpid()));
        // Copying onto existing files is an error, so a folder left behind by an interrupted run
        // with the same process id has to go first.
        std::filesystem::remove_all(dir);
        std::filesystem::copy(defaultTablesDir(), dir, std::filesystem::copy_options::recursive);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Only the first occurrence is replaced. If the text is not found, the assertion leaves just
    // this helper; the test then loads an unchanged copy and fails with "loaded" as well.
    void replace(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(dir / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // The unnamed stream is closed at the end of the statement, so the change is on disk
        // before the tables are loaded.
        std::ofstream(dir / file, std::ios::trunc) << text;
    }
    std::filesystem::path dir;
};

TEST_P(BrokenTables, NameTheFileAndLine) {
    auto [file, from, to, message] = GetParam();
    replace(file, from, to);
    try {
        GameTables::load(dir.string());
        FAIL() << "loaded";
    } catch (const TableError& e) {
        // The pattern may match anywhere in the message, so the temporary folder in front of the
        // file name does no harm.
        EXPECT_TRUE(std::regex_search(e.what(), std::regex(message))) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTables,
    ::testing::Values(
        std::make_tuple("nodes/core.tsv", "\n3\t4000", "\n4\t4000", R"(nodes/core\.tsv:7: level must be 3)"),
        std::make_tuple("nodes/farm.tsv", "\n1\t200\tgold", "\n1\tcheap\tgold",
                        R"(farm\.tsv:4: price must be a whole)"),
        std::make_tuple("nodes/sentry.tsv", "\n1\t300\tgold\t1\t20\t12\t3\t2", "\n1\t300\tgold\t1\t20\t12\t3\t1",
                        R"(sentry\.tsv:4: a security node needs at least 2 slots)"),
        std::make_tuple("programs/code_gate.tsv", "\t40\t1\n", "\t100\t1\n", R"(code_gate\.tsv:4: filter_pct)"),
        std::make_tuple("programs/beam.tsv", "\t4\t2\t1\t10", "\t4\t0\t1\t10", R"(beam\.tsv:4: compile_time_s)"),
        std::make_tuple("shields.tsv", "1\t24\t36", "1\t12\t36", R"(shields\.tsv:3: shield 1 lasts 24 h)"),
        std::make_tuple("ranks.tsv", "11\t15000", "12\t15000", R"(ranks\.tsv:13: rank must be 11)"),
        std::make_tuple("node_limits.tsv", "12\t1\t6", "12\t2\t6",
                        R"(node_limits\.tsv:14: a network has exactly one Core)"),
        std::make_tuple("goal_types.tsv", "win_revenges", "win_everything", R"(goal_types\.tsv:13: no goal category)"),
        std::make_tuple("missions/1.tsv", "faction\tergo", "faction\t", R"(1\.tsv:\d+: the field faction is empty)"),
        std::make_tuple("hints.tsv", "\t8\t12\tSpread", "\t12\t8\tSpread", R"(hints\.tsv:14: the Core level range)")));

// The campaign: every mission a valid network whose storages hold what it promises, with the programs its rules
// call for; together they use every objective and modifier, several factions, and branches.
TEST(Tables, EveryMissionIsAPlayableNetworkAndTheCampaignUsesEveryRule) {
    const GameTables& t = *builtIn();
    std::set<std::string> objectives, factions;
    std::string modifiers;
    int missions = 0, branches = 0;
    for (const auto& record : Delimited::split(t.missionsText().text, ';')) {
        if (record.empty()) continue;
        // Fields that hold lists carry the codes 1, 2 and 3 in place of ",", ";" and "@". The
        // record has to be split before they are turned back, or the inner commas would raise the
        // number of fields above 29.
        auto f = Delimited::split(record, ',');
        for (auto& field : f)
            for (char& ch : field)
                ch = ch == '\x03' ? '@' : ch == '\x02' ? ';' : ch == '\x01' ? ',' : ch;
        ASSERT_EQ(f.size(), 29u) << record;
        const std::string id = "mission " + f[0];
        ++missions;
        // The objectives stand before the dot, separated by commas, and the modifiers after it.
        // From "standard,loot_resources.t1" come two objectives and the modifiers "t1"; without a
        // dot the modifiers are empty.
        const auto parts = Delimited::split(f[4], '.');
        for (const auto& o : Delimited::split(parts[0], ','))
            objectives.insert(o);
        const std::string mods = parts.size() > 1 ? parts[1] : "";
        modifiers += mods;
        factions.insert(f[28]);
        // The prerequisite groups came with the codes 2 and 1, turned into ";" and "," above.
        if (const auto groups = Delimited::split(f[9], ';'); groups.size() > 1 && !groups[1].empty()) ++branches;

        std::map<int64_t, NetworkNode> byId;
        int64_t gold = 0, bcoins = 0;
        for (const auto& n : Delimited::split(f[22], ';')) {
            auto v = Delimited::split(n, ',');
            ASSERT_EQ(v.size(), 6u) << id << ": " << n;
            NetworkNode node{std::stoll(v[0]), std::stoi(v[2]), std::stoi(v[3]), 0, 0, {}};
            const int64_t contents = std::stoll(v[4]);
            const NodeTable& type = t.node(node.typeId);
            const bool storage = node.typeId == NodeId::Farm || node.typeId == NodeId::Database ||
                                 node.typeId == NodeId::BitcoinMine || node.typeId == NodeId::BitcoinMixer;
            // A Core keeps two amounts in one number, gold times 100 plus bitcoins: 1250 means 12
            // gold and 50 bitcoins. Its bitcoins therefore stay below 100.
            if (node.typeId == NodeId::Core) {
                EXPECT_LE(contents / 100, type.extra(node.level, "capacity_gold")) << id;
                EXPECT_LE(contents % 100, type.extra(node.level, "capacity_bcoins")) << id;
                gold += contents / 100;
                bcoins += contents % 100;
            } else if (storage) {
                EXPECT_LE(contents, type.extra(node.level, "capacity")) << id << ": " << n;
                const bool goldStore = node.typeId == NodeId::Farm || node.typeId == NodeId::Database;
                (goldStore ? gold : bcoins) += contents;
            }
            byId[node.id] = node;
        }
        EXPECT_EQ(gold, std::stoll(f[24])) << id << ": the gold it holds is the gold it can lose";
        EXPECT_EQ(bcoins, std::stoll(f[25])) << id;
        const Layout layout = parseLayout(f[21]);
        Network net;
        // The edges refer to positions in the layout, so the nodes must be added in the layout's
        // order and not in the map's order by id.
        for (const auto& placed : layout.ids) {
            ASSERT_TRUE(placed && byId.count(*placed)) << id;
            net.nodes.push_back(byId[*placed]);
        }
        net.edges = layout.edges;
        // A node that is listed but not placed makes the network smaller than the map; one placed
        // twice makes it larger.
        EXPECT_EQ(net.nodes.size(), byId.size()) << id;
        EXPECT_EQ(checkNetwork(net, t, maxNodeEdges), "") << id;

        bool stealthVirus = false, attackVirus = false;
        // The given programs are separated by spaces, each as type, number of copies and level.
        for (const auto& given : Delimited::split(f[23], ' ')) {
            auto v = Delimited::split(given, ',');
            ASSERT_EQ(v.size(), 3u) << id << ": " << given;
            const ProgramTable& program = t.program(std::stoi(v[0]));
            EXPECT_GT(std::stoi(v[1]), 0) << id;
            EXPECT_LE(std::stoi(v[2]), static_cast<int>(program.levels.size())) << id << ": " << given;
            stealthVirus |= program.info->category == ProgramCategory::StealthVirus;
            attackVirus |= program.info->category == ProgramCategory::Virus;
        }
        if (mods.find('s') != std::string::npos) EXPECT_TRUE(stealthVirus) << id << " is played in stealth";
        // Only a mission with "p" can fail this check, when it gives no attack virus. Without "p"
        // the second half of the condition is already true.
        if (mods.find('p') != std::string::npos || mods.find('s') == std::string::npos)
            EXPECT_TRUE(attackVirus || mods.find('p') == std::string::npos) << id << " forbids the player's own";
    }
    EXPECT_GE(missions, 21) << "the tutorials' mission and a campaign of twenty";
    EXPECT_GE(factions.size(), 4u);
    EXPECT_GE(branches, 1) << "a mission closed to those who took another";
    for (const char* o : {"standard", "download_core", "capture_all", "loot_resources", "s_download_core",
                          "s_capture_all", "s_loot_resources"})
        EXPECT_TRUE(objectives.count(o)) << o;
    for (const char* m : {"t1", "t2", "t3", "s", "o", "p"})
        EXPECT_NE(modifiers.find(m), std::string::npos) << m;
}

TEST(Tables, AChangedTextGetsANewVersionAndTheOthersKeepTheirs) {
    auto dir = std::filesystem::temp_directory_path() / ("zerlinq-versions-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::copy(defaultTablesDir(), dir, std::filesystem::copy_options::recursive);
    // This copy is loaded before the change and must have the version of the built-in hints, which
    // shows that the folder plays no part in a version.
    auto same = GameTables::load(dir.string());
    {
        // The inner block closes the stream, so the new row is written out before the second load.
        std::ofstream hints(dir / "hints.tsv", std::ios::app);
        hints << "13\t1\t12\tA new hint.\n";
    }
    auto changed = GameTables::load(dir.string());
    std::filesystem::remove_all(dir);
    EXPECT_EQ(same->hintsText().version, builtIn()->hintsText().version);
    EXPECT_NE(changed->hintsText().version, same->hintsText().version);
    // The hints are part of the English texts as well, so that version changes with them, while
    // node types and the other tables keep theirs.
    EXPECT_NE(changed->translations().at("en").version, same->translations().at("en").version);
    EXPECT_EQ(changed->nodeTypesText().version, same->nodeTypesText().version);
    EXPECT_EQ(changed->otherTablesVersion(), same->otherTablesVersion());
}

} // namespace zq::server::test
