// zerlinq-server: the local game server on its own, so that several games share one world.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <string>
#include <unistd.h>

#include "core/util/AssetFolder.h"
#include "server/Server.h"

namespace {
// A volatile sig_atomic_t is a type that a signal handler may portably write while the main code
// reads it.
volatile std::sig_atomic_t stopRequested = 0;
// Sets the flag and does nothing more, because few functions may be called inside a signal
// handler. The shutdown itself runs at the end of main.
void onSignal(int) {
    stopRequested = 1;
}

void usage() {
    std::fputs(
        "usage: zerlinq-server --port N --db FILE [--tables DIR] [--referee PROGRAM] [--developer PLAYER_ID]...\n"
        "  Listens on 127.0.0.1 only. The signing secret (8 characters) comes from ZERLINQ_SECRET.\n"
        "  --referee names the fight referee that settles each fight by its replay (default: zerlinq-referee\n"
        "  beside this program; --referee '' settles fights as the games report them, unverified).\n"
        "  --developer grants the player the makers' tools: saving missions, the list of every fight and\n"
        "  the view of any player's network.\n",
        stderr);
}
} // namespace

int main(int argc, char** argv) {
    // Request bodies of a megabyte and more go back to the system when they are let go, instead of staying with
    // the connection thread's heap: many connections sending large bodies leave no more memory taken than the
    // bodies held at once.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    zq::server::ServerOptions options;
    bool havePort = false;
    // Set before the arguments are read, so --referee can replace it, also with an empty string.
    options.referee = zq::programBeside("zerlinq-referee");
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option given last without its value matches no branch below and ends at the usage
        // text with code 2.
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            char* end = nullptr;
            long port = std::strtol(argv[++i], &end, 10);
            // strtol stops at the first character it cannot use, so "80x" leaves an x at end and
            // is refused. An empty value parses as 0 and fails the range, which also keeps the
            // cast to 16 bits from losing anything.
            if (*end || port < 1 || port > 65535) {
                std::fprintf(stderr, "zerlinq-server: --port needs a number from 1 to 65535\n");
                return 2;
            }
            options.port = static_cast<uint16_t>(port);
            havePort = true;
        } else if (arg == "--db" && hasValue) {
            options.databasePath = argv[++i];
        } else if (arg == "--developer" && hasValue) {
            char* end = nullptr;
            long long id = std::strtoll(argv[++i], &end, 10);
            if (*end || id < 1) {
                std::fprintf(stderr, "zerlinq-server: --developer needs a player id\n");
                return 2;
            }
            // Each --developer adds one more player, while repeating another option replaces its
            // earlier value.
            options.developers.push_back(id);
        } else if (arg == "--referee" && hasValue) {
            options.referee = argv[++i];
        } else if (arg == "--tables" && hasValue) {
            options.tablesDir = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            // Help prints the same text as a bad command line, also to stderr, but exits with 0.
            usage();
            return 0;
        } else {
            usage();
            return 2;
        }
    }
    if (!havePort || options.databasePath.empty()) {
        usage();
        return 2;
    }
    const char* secret = std::getenv("ZERLINQ_SECRET");
    // strlen counts bytes, so a secret with characters outside ASCII reaches 8 with fewer letters.
    if (!secret || std::strlen(secret) != 8) {
        std::fputs("zerlinq-server: set ZERLINQ_SECRET to the 8-character signing secret the games use\n", stderr);
        return 2;
    }
    options.secret = secret;
    options.log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };

    // Declared outside the try block so that it lives on through the wait and the stop below.
    zq::server::Server server;
    try {
        server.start(options);
    } catch (const std::exception& e) {
        // A failed start exits with 1, which tells it apart from the 2 given for wrong arguments
        // or a missing secret.
        std::fprintf(stderr, "zerlinq-server: %s\n", e.what());
        return 1;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!stopRequested)
        pause();
    server.stop();
    return 0;
}
