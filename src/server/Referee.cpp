/*
 * Has fights played by a separate program and turns its answers into figures the server can use.
 * verify and attack check their texts, build a line-based input and pass it to ask, which waits
 * for a free place, has runProgram feed the child process and collect its output, and logs how it
 * went. The answer's lines are then picked out by key and parsed strictly. One mutex guards both
 * the count of running programs and the set of turns; it is not held while a program runs.
 */
#include "server/Referee.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/util/DelimitedText.h"
#include "core/util/FightDataFolder.h"
#include "server/Request.h"
#include "server/tables/GameTables.h"

extern char** environ;

namespace zq::server {

namespace {

// A report is a line; a replay of the longest fight is well under this.
constexpr size_t kMaxAnswerBytes = 16 * 1024 * 1024;
constexpr size_t kMaxReasonBytes = 512;
// Both the longest wait in poll and the pause between checks for the child's exit, so a passed
// deadline is noticed within about this time.
constexpr int kPollMillis = 50;

// Digits, "," and "-" only: what a report's figures may hold.
std::string figuresOnly(std::string value) {
    // reportText uses this to strip a list, while parse and attack compare the result with the
    // original to refuse one: "12,a3" becomes "12,3" and so differs.
    std::erase_if(value, [](char ch) { return !(ch == ',' || ch == '-' || (ch >= '0' && ch <= '9')); });
    return value;
}

// No line of the input may end early: a line feed inside a text would start a line of its own.
bool oneLine(const std::string& text) {
    return text.find_first_of("\r\n") == std::string::npos;
}

std::string tablesInput(const GameTables& tables, const std::string& replayVersion) {
    return "version " + replayVersion + "\nnodes " + tables.nodeTypesText().text + "\nprograms " +
           tables.programTypesText().text + "\n";
}

// The value of the line of `answer` that begins with `key` and a space.
std::optional<std::string> answerLine(const std::string& answer, const std::string& key) {
    // The first matching line wins. The space is checked as well because one key can begin
    // another: "replay" must not match the "replayVersion" line.
    for (const auto& line : Delimited::split(answer, '\n'))
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == ' ')
            return line.substr(key.size() + 1);
    return std::nullopt;
}

void setNonBlocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

} // namespace

std::string FightFigures::reportText() const {
    // The lists are stripped so that no "&" or "=" inside one can add or replace a field of the
    // report.
    return "goldMainLoot=" + std::to_string(goldMainLoot) + "&bcMainLoot=" + std::to_string(bcMainLoot) +
           "&nodeIDsList=" + figuresOnly(nodeIDsList) + "&nodeLootValues=" + figuresOnly(nodeLootValues) +
           "&attackSuccess=" + std::to_string(attackSuccess) + "&usedProgramsList=" + figuresOnly(usedProgramsList);
}

std::optional<FightFigures> FightFigures::parse(const std::string& text) {
    if (!oneLine(text)) return std::nullopt;
    std::optional<Request> parsed;
    try {
        // The report has the form of a query string, so it is put behind a made-up request path
        // and read by the server's own request parser.
        parsed = Request::parse("/req.php?report=1&" + text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const Request& r = *parsed;
    FightFigures f;
    const auto mask = Delimited::parseInt(r.textOr("attackSuccess", ""));
    const auto gold = Delimited::parseLong(r.textOr("goldMainLoot", ""));
    const auto bitcoins = Delimited::parseLong(r.textOr("bcMainLoot", ""));
    // The success mask and both loots must be present as numbers and not negative, whereas a
    // missing list just counts as empty.
    if (!mask || !gold || !bitcoins || *mask < 0 || *gold < 0 || *bitcoins < 0) return std::nullopt;
    f.attackSuccess = *mask;
    f.goldMainLoot = *gold;
    f.bcMainLoot = *bitcoins;
    f.nodeIDsList = r.textOr("nodeIDsList", "");
    f.nodeLootValues = r.textOr("nodeLootValues", "");
    f.usedProgramsList = r.textOr("usedProgramsList", "");
    for (const std::string* list : {&f.nodeIDsList, &f.nodeLootValues, &f.usedProgramsList})
        if (figuresOnly(*list) != *list) return std::nullopt;
    return f;
}

Referee::Referee(RefereeOptions options)
    : options_(std::move(options)) {
    // With no places at all the wait in ask could not succeed, and every call would end in Busy.
    if (options_.runsAtOnce < 1) options_.runsAtOnce = 1;
}

std::optional<Referee::Turn> Referee::turnOf(int64_t player, Errand errand) const {
    std::lock_guard lock(slotsMutex_);
    // A player has at most one turn per errand at a time; a second request gets nothing instead of
    // waiting, until the first Turn is destroyed.
    if (!turns_.insert({player, errand}).second) return std::nullopt;
    // Built in place, so that no temporary Turn is destroyed here: the destructor erases the key
    // and takes slotsMutex_, which this method still holds.
    return std::optional<Turn>(std::in_place, *this, std::pair{player, errand});
}

Referee::Turn::~Turn() {
    if (!referee_) return;
    std::lock_guard lock(referee_->slotsMutex_);
    referee_->turns_.erase(key_);
}

void Referee::log(const std::string& line) const {
    if (options_.log) options_.log(line);
}

Referee::Run Referee::runProgram(const std::string& path, const std::vector<std::string>& arguments,
                                 const std::string& input, double seconds) {
    Run run;
    int in[2], out[2], err[2];
    // Close-on-exec keeps these ends out of other children started meanwhile; one that inherited a
    // write end would hold back the end of file awaited below. The dup2 actions give this child
    // its own three.
    if (::pipe2(in, O_CLOEXEC) != 0) return run;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]), ::close(in[1]);
        return run;
    }
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(in[0]), ::close(in[1]), ::close(out[0]), ::close(out[1]);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<std::string> argvText{path};
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into argvText, which must not change from here until the spawn.
    for (auto& a : argvText)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    // After the spawn the parent also drops its copies of the child's ends. While it held out[1]
    // or err[1] itself, the reads below would never see the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]), ::close(out[1]), ::close(err[1]);
    run.process = spawned == 0 ? pid : 0;
    if (spawned != 0) {
        ::close(in[1]), ::close(out[0]), ::close(err[0]);
        // posix_spawn returns the error number itself, so errno is not consulted.
        run.reason = std::string("cannot start: ") + std::strerror(spawned);
        return run;
    }
    // A blocking write of more than the pipe has room for would stall the loop past the deadline.
    setNonBlocking(in[1]);
    setNonBlocking(out[0]);
    setNonBlocking(err[0]);
    // stdin is written while stdout and stderr are read, so that neither side waits on a full pipe.
    size_t written = 0;
    int inFd = in[1], outFd = out[0], errFd = err[0];
    if (input.empty()) ::close(inFd), inFd = -1;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000.0));
    char buffer[65536];
    // Runs until both outputs are closed; input the child has not taken by then is dropped.
    while (outFd >= 0 || errFd >= 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            run.timedOut = true;
            break;
        }
        pollfd fds[3];
        nfds_t n = 0;
        if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
        if (outFd >= 0) fds[n++] = {outFd, POLLIN, 0};
        if (errFd >= 0) fds[n++] = {errFd, POLLIN, 0};
        if (::poll(fds, n, kPollMillis) < 0 && errno != EINTR) break;
        for (nfds_t i = 0; i < n; ++i) {
            // A hang-up also sets revents, without being asked for, and so leads to the read that
            // returns 0 and closes that end.
            if (fds[i].revents == 0) continue;
            if (fds[i].fd == inFd) {
                const ssize_t w = ::write(inFd, input.data() + written, input.size() - written);
                if (w > 0) written += static_cast<size_t>(w);
                // Closing stdin after the last byte tells the child its input is complete. If the
                // write fails for good, stdin is closed too, but the outputs are still read.
                if ((w < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) {
                    ::close(inFd);
                    inFd = -1;
                }
                continue;
            }
            const ssize_t r = ::read(fds[i].fd, buffer, sizeof buffer);
            if (r > 0) {
                std::string& into = fds[i].fd == outFd ? run.out : run.reason;
                // Output over the limit is read but thrown away, so the child does not block on a
                // full pipe. With 500 bytes of reason kept and 100 arriving, 12 are added.
                const size_t room = (fds[i].fd == outFd ? kMaxAnswerBytes : kMaxReasonBytes) -
                                    std::min(into.size(), fds[i].fd == outFd ? kMaxAnswerBytes : kMaxReasonBytes);
                into.append(buffer, std::min(static_cast<size_t>(r), room));
            } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
                if (fds[i].fd == outFd) {
                    ::close(outFd);
                    outFd = -1;
                } else {
                    ::close(errFd);
                    errFd = -1;
                }
            }
        }
    }
    for (int fd : {inFd, outFd, errFd})
        if (fd >= 0) ::close(fd);
    if (run.timedOut) ::kill(pid, SIGKILL);
    int status = 0;
    // The pipes are closed: a program that lingers past its output has until the deadline, then it is killed.
    while (true) {
        // After a kill this waits until the child is reaped, so no zombie stays behind; before
        // that it only looks, so that the deadline can still be checked.
        const pid_t done = ::waitpid(pid, &status, run.timedOut ? 0 : WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            run.timedOut = true;
            ::kill(pid, SIGKILL);
            continue;
        }
        ::usleep(kPollMillis * 1000);
    }
    // Stays empty for a timeout or a death by signal, which is how ask tells "did not run to its
    // end" from a refusal with an exit code.
    if (!run.timedOut && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    // What a fight killed at the limit (or crashed) left of its data folder.
    std::error_code ignored;
    // The folder is found by process id, so it is removed only once the child is gone. A failure
    // to remove it does not change the result.
    std::filesystem::remove_all(fightDataFolder(pid), ignored);
    run.reason = run.reason.substr(0, run.reason.find('\n'));
    return run;
}

std::optional<std::string> Referee::ask(const std::vector<std::string>& arguments, const std::string& input) const {
    {
        // A request waits for a place no longer than one run may take.
        std::unique_lock lock(slotsMutex_);
        const auto limit = std::chrono::milliseconds(static_cast<int64_t>(options_.secondsPerRun * 1000.0));
        // The wait and the run each have the full limit: at 10 seconds per run, a call can take
        // about 20. Finding no place throws Busy, while a failed run returns nothing, so callers
        // can tell the two apart.
        if (!slotFree_.wait_for(lock, limit, [&] { return running_ < options_.runsAtOnce; })) {
            // Released first, so that the log callback does not run under the mutex.
            lock.unlock();
            log("referee " + arguments.front() + ": no place came free within its limit");
            throw Busy();
        }
        ++running_;
    }
    const auto started = std::chrono::steady_clock::now();
    const Run run = runProgram(options_.path, arguments, input, options_.secondsPerRun);
    {
        std::lock_guard lock(slotsMutex_);
        --running_;
    }
    slotFree_.notify_one();
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    const std::string what = "referee " + arguments.front();
    if (run.timedOut) {
        log(what + ": killed after " + std::to_string(millis) + " ms, past its limit");
        return std::nullopt;
    }
    if (!run.status) {
        log(what + ": did not run to its end" + (run.reason.empty() ? "" : " (" + run.reason + ")"));
        return std::nullopt;
    }
    if (*run.status != 0) {
        log(what + ": cannot play the fight (exit " + std::to_string(*run.status) + ": " + run.reason + ")");
        return std::nullopt;
    }
    log(what + ": played in " + std::to_string(millis) + " ms");
    return run.out;
}

std::optional<FightFigures> Referee::verify(const GameTables& tables, const std::string& replayVersion,
                                            const std::string& servedHeader, const std::string& events) const {
    // The version becomes a line of the input, so only digits and commas pass; that also rules out
    // line breaks.
    if (replayVersion.empty() || replayVersion.find_first_not_of("0123456789,") != std::string::npos) {
        log("referee verify: the replay's version is not a list of numbers");
        return std::nullopt;
    }
    if (!oneLine(servedHeader) || !oneLine(events)) {
        log("referee verify: the replay holds a line break");
        return std::nullopt;
    }
    const auto answer =
        ask({"verify"}, tablesInput(tables, replayVersion) + "replay " + servedHeader + "@" + events + "\n");
    if (!answer) return std::nullopt;
    const auto report = answerLine(*answer, "report");
    auto figures = report ? FightFigures::parse(*report) : std::nullopt;
    if (!figures) log("referee verify: no report in its answer");
    return figures;
}

std::optional<RefereeAttack> Referee::attack(const GameTables& tables, const std::string& fightHeader,
                                             uint64_t seed) const {
    // A live fight's format, on the server's tables as they are now.
    const std::string version = "1204," + std::to_string(tables.nodeTypesText().version) + "," +
                                std::to_string(tables.programTypesText().version);
    if (!oneLine(fightHeader)) return std::nullopt;
    const auto answer =
        ask({"attack", "--seed", std::to_string(seed)}, tablesInput(tables, version) + "fight " + fightHeader + "\n");
    if (!answer) return std::nullopt;
    const auto report = answerLine(*answer, "report");
    const auto replay = answerLine(*answer, "replay");
    const auto played = answerLine(*answer, "replayVersion");
    auto figures = report ? FightFigures::parse(*report) : std::nullopt;
    // An attack counts only when complete: the fight is kept with its replay, and the replay needs
    // the version it was played on.
    if (!figures || !replay || !played || figuresOnly(*played) != *played) {
        log("referee attack: its answer lacks the report, the replay or its version");
        return std::nullopt;
    }
    return RefereeAttack{*figures, *replay, *played};
}

} // namespace zq::server
