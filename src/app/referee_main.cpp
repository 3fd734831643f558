// Plays fights for the game's server, which runs it as a program of its own: the fight's state is static, so a
// fight cannot be played inside the server or beside another one. No window, sound or network; a manual clock.
//
//     zerlinq-referee verify              the figures of an uploaded replay, as the game reports them
//     zerlinq-referee attack [--seed N]   a computer opponent's attack on a network, with its replay
//
// Everything comes on stdin, everything goes to stdout; lines end with "\n" and keep the game's separators "@",
// ";" and ",". Input, four lines:
//     version F[,N,P]   the replay format version (1204 or 1201), and the versions the node-types and program-types
//                       tables are stored under (the game's replay version text; 1 and 1 when left out)
//     nodes TABLE       the node-types table
//     programs TABLE    the program-types table
//     replay TEXT       verify: the replay text, header as served and events as uploaded
//     fight REPLY       attack: the five sections of a fight reply of the target for the attacker
// Output: "report " and the outcome report's figures, in the form
//     attackSuccess=M&goldMainLoot=G&bcMainLoot=B&nodeIDsList=i,j&nodeLootValues=a,b&usedProgramsList=t,n
// and for an attack then "replay " and the replay text, and "replayVersion " and the version text sent with it.
// Input that cannot be played gives one line on stderr and exit status 1.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <string>
#include <unistd.h>

#include "app/fighthost/RecordedFight.h"
#include "core/protocol/NetRequest.h"
#include "core/util/DelimitedText.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_OutcomeWindow.h"
#include "fight/Ngui_Fight_ResultsTriangle.h"
#include "fight/ReplayRecorder.h"

using namespace zq;

namespace {

// The keys of the figures, in the order they are printed.
constexpr const char* kFigureKeys[] = {"attackSuccess", "goldMainLoot",   "bcMainLoot",
                                       "nodeIDsList",   "nodeLootValues", "usedProgramsList"};

std::string reportLine(const std::map<std::string, std::string>& figures) {
    std::string out = "report ";
    for (size_t i = 0; i < std::size(kFigureKeys); ++i) {
        auto it = figures.find(kFigureKeys[i]);
        out += std::string(i ? "&" : "") + kFigureKeys[i] + "=" + (it == figures.end() ? "" : it->second);
    }
    return out;
}

// The figures of the outcome report the game sends at the end of the fight as it stands: a replay reports nothing
// itself, so this is the report's own figures, with the readme right a fight earns when the target's board has been
// read (as it always has by the end of a live fight).
std::map<std::string, std::string> replayedFigures(const NetFightControls& fc) {
    const auto* tri = fc.resultsTriangle.get();
    const int core = tri ? static_cast<int>(std::floor(tri->GetPercCoreDBDownloaded() * 100)) : 0;
    const auto f = fc.OutcomeReportFigures(Ngui_Fight_OutcomeWindow::ReadmeEarned(core));
    const auto [ids, values] = NetRequest::FightNodeLists(f.nodeIds, f.nodeLootValues);
    return {{"attackSuccess", std::to_string(f.attackSuccess)},
            {"goldMainLoot", std::to_string(f.goldMainLoot)},
            {"bcMainLoot", std::to_string(f.bcMainLoot)},
            {"nodeIDsList", ids},
            {"nodeLootValues", values},
            {"usedProgramsList", NetRequest::UsedProgramsList(f.usedPrograms)}};
}

// The figures of a sent outcome report's query.
std::map<std::string, std::string> queryFigures(const std::string& query) {
    std::map<std::string, std::string> out;
    for (const auto& pair : Delimited::split(query, '&')) {
        const size_t eq = pair.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = pair.substr(0, eq);
        for (const char* k : kFigureKeys)
            if (key == k) out[key] = pair.substr(eq + 1);
    }
    return out;
}

// Plays frames until `done` holds; throws Failure when the fight cannot be built or never gets there.
template <class Done> void playUntil(host::RecordedFight& fight, Done done, const char* what) {
    for (int i = 0; i < host::RecordedFight::kMaxFrames; ++i) {
        if (done()) return;
        fight.Frame();
        auto* fc = NetFightControls::instance;
        if (!fight.firstError().empty() && (!fc || !fc->sceneReady))
            throw host::Failure{"the fight cannot be built: " + fight.firstError()};
    }
    throw host::Failure{std::string("the fight never ") + what};
}

int verify(const std::string& input, bool verbose) {
    host::RecordedFight fight(host::ParseFightText(input, "input", "replay"), verbose);
    fight.Load();
    std::optional<std::map<std::string, std::string>> figures;
    Connection ended;
    bool listening = false;
    playUntil(
        fight,
        [&] {
            // The figures are taken as the fight enters its end, before anything else steps.
            if (auto* fc = NetFightControls::instance; fc && !listening) {
                ended = fc->fightEnded.connect([&figures, fc] { figures = replayedFigures(*fc); });
                listening = true;
            }
            return figures.has_value();
        },
        "ends");
    std::printf("%s\n", reportLine(*figures).c_str());
    return 0;
}

int attack(const std::string& input, int seed, bool verbose) {
    host::RecordedFight fight(host::ParseFightText(input, "input", "fight"), verbose,
                              host::RecordedFight::Play::Attack);
    AttackInfo::computerAttackerSeed = seed;
    fight.Load();
    playUntil(fight, [&] { return !fight.outcomeQuery().empty(); }, "ends");
    const std::string& query = fight.outcomeQuery();
    std::string version;
    for (const auto& pair : Delimited::split(query, '&'))
        if (pair.rfind("replayVersion=", 0) == 0) version = pair.substr(14);
    std::printf("%s\nreplay %s\nreplayVersion %s\n", reportLine(queryFigures(query)).c_str(),
                ReplayRecorder::GetFullReplayString().c_str(), version.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Plays fights for the game's server");
    app.require_subcommand(1);
    bool verbose = false;
    app.add_flag("--verbose", verbose, "let the game's log through on stderr");
    auto* verifyCmd = app.add_subcommand("verify", "the outcome figures of a replay on stdin");
    int seed = 0;
    app.add_subcommand("attack", "attacks the fight reply on stdin as a computer opponent")
        ->add_option("--seed", seed, "varies the attacker's choices");
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word.starts_with("-")) continue;
        if (word != "verify" && word != "attack") {
            std::fprintf(stderr, "zerlinq-referee: unknown mode %s: verify or attack\n", word.c_str());
            return 1;
        }
        break;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e);
        std::fprintf(stderr, "zerlinq-referee: %s\n", e.what());
        return 1;
    }
    const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    // stdout carries the answer alone: the game's log goes to stderr, and there only with --verbose, since the
    // caller reads one line of reason there.
    spdlog::set_default_logger(spdlog::stderr_color_mt("referee"));
    const int savedStderr = ::dup(STDERR_FILENO);
    if (!verbose)
        if (int null = ::open("/dev/null", O_WRONLY); null >= 0) {
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
    auto fail = [&](const std::string& why) {
        std::fflush(stderr);
        ::dup2(savedStderr, STDERR_FILENO);
        std::fprintf(stderr, "zerlinq-referee: %s\n", why.c_str());
        return 1;
    };
    try {
        const int status = verifyCmd->parsed() ? verify(input, verbose) : attack(input, seed, verbose);
        std::fflush(stdout);
        return status;
    } catch (const host::Failure& f) {
        return fail(f.what);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
