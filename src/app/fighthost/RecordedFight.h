#pragma once
// A fight played through the game's own loaders and fight scene, without a window and on a manual clock, its
// requests answered in the process: a recorded fight (a .fight file: the replay format version, the node-types and
// program-types tables it was fought under, and the replay text) played back, or a live fight against a fight
// reply, fought by the computer attacker. The tracer, the referee, the benchmarks and the fight tests run on it.
#include <memory>
#include <optional>
#include <string>

namespace zq {
class ManualTimeSource;
}

namespace zq::host {

struct FightFile {
    // The replay format version, and the versions the two tables are stored under (the game's replay version text
    // is the three joined by ",").
    int version = 0;
    int nodesVersion = 1, programsVersion = 1;
    std::string nodes, programs;
    // The replay text; for a live fight the fight reply's five sections.
    std::string replay;
};

// Why a fight cannot be played.
struct Failure {
    std::string what;
};

// Throws Failure for a file that is missing or not of the form.
FightFile ReadFightFile(const std::string& path);
// The four lines "version", "nodes", "programs" and `lastWord` ("replay": a replay text of six sections; "fight":
// a fight reply's five sections); `name` is what an error names. Throws Failure for text not of the form.
FightFile ParseFightText(const std::string& text, const std::string& name, const std::string& lastWord = "replay");
// A replay as the server sends it: "@", ";" and "," as the codes 3, 2 and 1.
std::string AsServerSendsIt(std::string text);

class RecordedFight {
public:
    // A fight never lasts this many frames.
    static constexpr int kMaxFrames = 60 * 60 * 25;

    enum class Play {
        Replay, // the replay viewer plays the recorded fight
        Attack  // the computer attacker fights the fight reply live; the recording is the replay
    };
    // Sets the game up for the fight: a data folder of its own, the tables, texts and sounds, and a server that
    // answers the fight's request with this fight. One at a time per process.
    RecordedFight(const FightFile& fight, bool verbose, Play play = Play::Replay);
    ~RecordedFight();
    RecordedFight(const RecordedFight&) = delete;
    RecordedFight& operator=(const RecordedFight&) = delete;

    // The game's tables change after the fight: its own node and program tables become the current ones under a
    // later version, and the fight's are only in the archive, where a replay finds the tables it was fought under.
    void UseNewerTables();
    // From now on every frame is drawn, into an offscreen window of the screen's size (drawing only reads, so the
    // fight runs the same). Returns an error line when no window can be opened.
    std::optional<std::string> DrawEveryFrame();
    // Loads the fight scene anew, which fetches and builds the fight.
    void Load();
    // One frame of 0.04 s: one fixed step of the fight.
    void Frame();
    // One frame of any length, with the pointer and key events pushed since the last.
    void Frame(double seconds);
    // The first error the game logged since the last Load, or "".
    const std::string& firstError() const;
    // The query of the outcome report the game sent (its command and figures), or "" before one was sent.
    const std::string& outcomeQuery() const;
    // Frames of the first installation and of the end, as the replay records them.
    int firstInstallFrame() const { return firstInstall_; }
    int endFrame() const { return end_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    int firstInstall_ = kMaxFrames;
    int end_ = kMaxFrames;
};

} // namespace zq::host
