#pragma once
// A recorded fight (a .fight file: the replay format version, the node-types and program-types tables it was
// fought under, and the replay text) played through the game's own loaders and fight scene, without a window and
// on a manual clock: test tooling for the tracer and the benchmarks.
#include <memory>
#include <optional>
#include <string>

namespace zq {
class ManualTimeSource;
}

namespace zq::tools {

struct FightFile {
    int version = 0;
    std::string nodes, programs, replay;
};

// Why a recorded fight cannot be played.
struct Failure {
    std::string what;
};

// Throws Failure for a file that is missing or not of the form.
FightFile ReadFightFile(const std::string& path);

class RecordedFight {
public:
    // A fight never lasts this many frames.
    static constexpr int kMaxFrames = 60 * 60 * 25;

    // Sets the game up for the fight: a data folder of its own, the tables, texts and sounds, and a server that
    // answers the replay request with this fight. One at a time per process.
    RecordedFight(const FightFile& fight, bool verbose);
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
    // Frames of the first installation and of the end, as the replay records them.
    int firstInstallFrame() const { return firstInstall_; }
    int endFrame() const { return end_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    int firstInstall_ = kMaxFrames;
    int end_ = kMaxFrames;
};

} // namespace zq::tools
