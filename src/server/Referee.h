#pragma once
// The fight referee: a program of its own, built from the game's fight code, that plays a fight without a window
// and tells what it shows. The server hands it everything on stdin and reads its answer from stdout; it never
// passes anything from a request on its command line. Each run has a wall-clock limit (the program is killed and
// reaped past it), and only so many run at once.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zq::server {

class GameTables;

// The figures of a fight as the game's outcome report names them.
struct FightFigures {
    int attackSuccess = 0;
    int64_t goldMainLoot = 0, bcMainLoot = 0;
    std::string nodeIDsList, nodeLootValues, usedProgramsList;

    // "attackSuccess=..&goldMainLoot=..&.." as the settlement reads a report; only digits, "," and "-" pass.
    std::string reportText() const;
    // Reads the referee's figures; none when a figure is missing or not a number.
    static std::optional<FightFigures> parse(const std::string& text);
};

// What an attack by a computer opponent came to: its figures, its replay and the replay's version.
struct RefereeAttack {
    FightFigures figures;
    std::string replay;
    std::string replayVersion;
};

struct RefereeOptions {
    std::string path; // the program; empty: no referee
    double secondsPerRun = 20;
    int runsAtOnce = 2;
    std::function<void(const std::string&)> log;
};

class Referee {
public:
    explicit Referee(RefereeOptions options);

    const std::string& path() const { return options_.path; }

    // What a turn is for: a fight's outcome, or a report of the fight so far. A player's report is played beside
    // its outcome, never in its way.
    enum class Errand { Outcome, Report };

    // A player's turn at the referee for one errand: while one is held, none is given for that player and errand
    // again.
    class Turn {
    public:
        Turn(const Referee& referee, std::pair<int64_t, Errand> key)
            : referee_(&referee)
            , key_(key) {}
        Turn(Turn&& other) noexcept
            : referee_(std::exchange(other.referee_, nullptr))
            , key_(other.key_) {}
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        Turn& operator=(Turn&&) = delete;
        ~Turn();

    private:
        const Referee* referee_;
        std::pair<int64_t, Errand> key_;
    };
    // The player's turn; none while another request of the player holds it for the same errand.
    std::optional<Turn> turnOf(int64_t player, Errand errand = Errand::Outcome) const;

    // Thrown when no run could start within a run's limit: every place was taken all along. The fight is not
    // judged, which is not the same as a fight that cannot be played.
    struct Busy : std::runtime_error {
        Busy()
            : std::runtime_error("the referee is busy") {}
    };

    // Plays the uploaded events against the header the server served; none when the fight cannot be played (the
    // reason is logged). Throws Busy.
    // `replayVersion` is the game's version text of the replay ("1204,N,P": format, node and program tables).
    std::optional<FightFigures> verify(const GameTables& tables, const std::string& replayVersion,
                                       const std::string& servedHeader, const std::string& events) const;
    // A computer opponent attacks the network of `fightReply` (the five sections of a fight reply, as served).
    // Throws Busy.
    std::optional<RefereeAttack> attack(const GameTables& tables, const std::string& fightReply, uint64_t seed) const;

    // What one run of a program gave: its exit status (none when it was killed or did not start), its stdout and
    // the first line of its stderr.
    struct Run {
        int process = 0; // its process id, once started
        std::optional<int> status;
        bool timedOut = false;
        std::string out, reason;
    };
    // Runs `path` with the one argument list given, stdin fed from `input`, within the limit.
    static Run runProgram(const std::string& path, const std::vector<std::string>& arguments, const std::string& input,
                          double seconds);

private:
    std::optional<std::string> ask(const std::vector<std::string>& arguments, const std::string& input) const;
    void log(const std::string& line) const;

    RefereeOptions options_;
    mutable std::mutex slotsMutex_;
    mutable std::condition_variable slotFree_;
    mutable int running_ = 0;
    mutable std::set<std::pair<int64_t, Errand>> turns_; // players whose fight is being played, and what for
};

} // namespace zq::server
