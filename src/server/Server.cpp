#include "server/Server.h"
#include "server/PromoPages.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <microhttpd.h>
#include <netinet/in.h>
#include <set>
#include <sqlite3.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "core/protocol/RequestSignature.h"
#include "core/util/AssetFolder.h"
#include "server/Accounts.h"
#include "server/Fights.h"
#include "server/NameLogin.h"
#include "server/Opponents.h"
#include "server/PlatformSignIn.h"
#include "server/Programs.h"
#include "server/Raids.h"
#include "server/Referee.h"
#include "server/Secrets.h"
#include "server/Store.h"
#include "server/commands/Command.h"
#include "server/tables/GameTables.h"

namespace zq::server {

namespace {
constexpr const char* maintenanceHeader = "X-Zerlinq-Maintenance";
// A request line of 64 KB must fit, with its headers, into one connection's memory.
constexpr size_t connectionMemory = 256 * 1024;
// The largest form is a fight's replay of at most 1 MiB, percent-escaped (three bytes each at worst), with room.
constexpr size_t maxFormBytes = 4 * 1024 * 1024;
// Connections beyond this many end the one that has waited longest for its request or its reply to move on (a
// slow sender holds no slot for long); the library's own limit leaves room for those being ended to close.
constexpr size_t maxConnections = 128;
constexpr unsigned libraryConnectionLimit = maxConnections + 64;
// A connection gets this long to send its request (from its first byte, or from the previous reply), to take its
// reply and to start the next: a whole deadline, not an idle time that every byte renews. The command's own work
// does not count.
constexpr int64_t requestDeadlineMillis = 10'000;
constexpr unsigned idleTimeoutSeconds = 10;
constexpr auto deadlinePoll = std::chrono::milliseconds(50);
constexpr size_t maxIdleReaders = 64;
constexpr auto heldReplyPoll = std::chrono::milliseconds(2);
constexpr uint64_t worldSeed = 0x5A45524C494E51ull;
// The sample account's security log: hacks this many hours before it was made.
constexpr int64_t kSampleHacksHoursAgo[] = {30, 14, 5};

std::string randomSecret() {
    return Secrets::randomAlphanumeric(Secrets::signingSecretLength);
}

// What one connection carries from the address callback to the last call of the request handler.
struct PendingRequest {
    std::string pathAndQuery;
    std::string body;
    bool started = false;
    bool tooLarge = false;
    size_t held = 0; // of the bodies' budget
    // Who sent it: the address the HTTPS front adds last to X-Forwarded-For, else the connection's own.
    std::string sender;
};

// The server listens on this machine only, so a forwarded address was added by the front, which appends the
// address it was reached from: the last entry is the one a client cannot forge.
std::string senderOf(MHD_Connection* connection) {
    constexpr size_t maxSenderBytes = 64;
    const char* forwarded = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "X-Forwarded-For");
    std::string sender = forwarded ? forwarded : "";
    sender = sender.substr(sender.rfind(',') == std::string::npos ? 0 : sender.rfind(',') + 1);
    std::erase_if(sender, [](char ch) { return ch == ' ' || ch == '\t'; });
    return sender.empty() ? std::string("local") : sender.substr(0, maxSenderBytes);
}
} // namespace

std::string defaultTablesDir() {
    if (const char* assets = std::getenv("ZERLINQ_ASSETS"); assets && *assets) return std::string(assets) + "/tables";
    return defaultAssetFolder() + "/tables";
}

struct Server::Impl {
    ServerOptions options;
    std::shared_ptr<ServerClock> clock;
    std::string secret;
    MHD_Daemon* daemon = nullptr;
    uint16_t port = 0;
    std::atomic<bool> stopping{false};
    // The server-clock times until which Delay faults hold their replies back.
    std::multiset<int64_t> heldUntil;

    std::mutex commandMutex; // commands run one at a time against the one database connection
    std::unique_ptr<Store> store;
    std::mutex readerMutex;
    std::vector<std::unique_ptr<Store>> idleReaders; // connections that read beside the writer
    std::shared_ptr<const GameTables> tables;
    CommandList commands;
    std::unique_ptr<Referee> referee; // none without a referee program
    Presence presence;

    // Every open connection, with a copy of its socket (shut down to end it; the copy keeps the number from being
    // reused by another connection until the library reports this one closed).
    struct Connection {
        int socket = -1;
        int64_t since = 0; // when its current request, reply or wait began, on the connection clock
        bool busy = false; // its command runs: the deadline waits
        bool ending = false;
        uint64_t arrival = 0; // its place among the connections taken, which orders those of one moment
    };
    std::shared_ptr<ServerClock> connectionClock;
    uint64_t arrivals = 0;
    mutable std::mutex connectionMutex;
    std::map<MHD_Connection*, Connection> connections;
    size_t liveConnections = 0; // those not being ended
    std::condition_variable deadlineWake;
    std::thread deadlineWatch;

    mutable std::mutex controlMutex; // faults, maintenance, counts, tables pointer
    std::deque<Fault> faults;
    std::optional<int64_t> maintenanceAtMillis;
    std::map<std::string, int> counts;

    void log(const std::string& line) const {
        if (options.log) options.log(line);
    }

    std::shared_ptr<const GameTables> currentTables() const {
        std::lock_guard lock(controlMutex);
        return tables;
    }

    std::optional<Fault> takeFault(const std::string& command) {
        std::lock_guard lock(controlMutex);
        for (auto it = faults.begin(); it != faults.end(); ++it) {
            if (!it->command.empty() && it->command != command) continue;
            Fault f = *it;
            if (--it->times <= 0) faults.erase(it);
            return f;
        }
        return std::nullopt;
    }

    void seedWorld() {
        SQLite::Transaction t(store->db());
        if (store->meta("world_created").empty()) {
            const int64_t now = clock->unixSeconds();
            auto opponents = generateOpponents(*tables, options.opponents, worldSeed, now);
            SQLite::Statement q(
                store->db(),
                "INSERT INTO players(name, generated, country, hq_x, hq_y, gold, bitcoins, experience, "
                "reputation, max_reputation, skin, created_at) VALUES(?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            for (auto& o : opponents) {
                q.reset();
                q.bind(1, o.name);
                q.bind(2, o.country);
                q.bind(3, o.longitudeX1000);
                q.bind(4, o.latitudeX1000);
                q.bind(5, o.gold);
                q.bind(6, o.bitcoins);
                q.bind(7, o.experience);
                q.bind(8, o.reputation);
                q.bind(9, o.reputation);
                q.bind(10, o.skin);
                q.bind(11, now);
                q.exec();
                store->saveNetwork(store->db().getLastInsertRowid(), o.network);
            }
            store->setMeta("world_created", std::to_string(now));
        }
        t.commit();
    }

    bool isDeveloper(int64_t player) const {
        return options.everyAccountDevelops ||
               std::find(options.developers.begin(), options.developers.end(), player) != options.developers.end();
    }

    std::optional<int64_t> sessionPlayer(Store& on, const Request& request) {
        const std::string session = request.sessionId();
        if (session.empty()) return std::nullopt;
        SQLite::Statement q(on.db(), "SELECT id FROM players WHERE session_hash = ?");
        q.bind(1, Secrets::hash("", session));
        if (!q.executeStep()) return std::nullopt;
        return q.getColumn(0).getInt64();
    }

    struct Outcome {
        int status = 200;
        std::string body;
        std::string command;
    };

    CommandContext context(const Command& command, const Request& request, const std::string& sender, Store& on,
                           const GameTables& t) {
        CommandContext context{request,
                               on,
                               t,
                               clock->unixSeconds(),
                               sessionPlayer(on, request),
                               "http://127.0.0.1:" + std::to_string(port)};
        context.developerRight = context.sessionPlayer && isDeveloper(*context.sessionPlayer);
        context.sender = sender;
        context.referee = referee.get();
        context.log = [this](const std::string& line) { log(line); };
        context.presence = &presence;
        if (context.sessionPlayer) presence.heard(*context.sessionPlayer, context.now);
        if (command.needsSession && !context.sessionPlayer) throw CommandError(ErrorKind::WrongSessionIdException);
        return context;
    }

    // The command's slow part, on `on` and outside any transaction and lock.
    std::any prepare(const Command& command, const Request& request, const std::string& sender, Store& on,
                     const GameTables& t) {
        CommandContext c = context(command, request, sender, on, t);
        return command.prepare(c);
    }

    // Runs one command in a transaction of its own on `on` and commits it.
    std::string run(const Command& command, const Request& request, const std::string& sender, Store& on,
                    const GameTables& t, const std::any& prepared) {
        SQLite::Transaction transaction(on.db());
        CommandContext context = this->context(command, request, sender, on, t);
        context.prepared = prepared;
        std::string body = command.run(context);
        transaction.commit();
        for (auto& action : context.afterCommit)
            action();
        return body;
    }

    // A reader taken from the idle ones (or opened) for one command, and given back after it.
    struct Reader {
        explicit Reader(Impl& server)
            : server(server) {
            {
                std::lock_guard lock(server.readerMutex);
                if (!server.idleReaders.empty()) {
                    store = std::move(server.idleReaders.back());
                    server.idleReaders.pop_back();
                }
            }
            if (!store) store = std::make_unique<Store>(server.options.databasePath, Store::Access::ReadOnly);
        }
        ~Reader() {
            std::lock_guard lock(server.readerMutex);
            if (server.idleReaders.size() < maxIdleReaders) server.idleReaders.push_back(std::move(store));
        }
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        Impl& server;
        std::unique_ptr<Store> store;
    };

    // Checks, runs and commits one command. Nothing of a command that fails is kept.
    Outcome execute(const PendingRequest& pending, const Fault* errorFault) {
        Outcome out;
        try {
            // The signature is the last parameter and covers everything before it.
            const size_t at = pending.pathAndQuery.rfind(RequestSignature::parameter);
            if (at == std::string::npos) throw CommandError(ErrorKind::Unknown, "unsigned request");
            const std::string signedPart = pending.pathAndQuery.substr(0, at);
            const std::string given = pending.pathAndQuery.substr(at + RequestSignature::parameter.size());
            if (!Secrets::equal(given, RequestSignature::compute(signedPart, secret)))
                throw CommandError(ErrorKind::Unknown, "bad signature");
            if (pending.tooLarge) throw CommandError(ErrorKind::Unknown, "request too large");
            Request request = Request::parse(signedPart, pending.body);
            out.command = request.command();
            if (errorFault) throw CommandError(errorFault->error);
            const Command* command = commands.find(request.command());
            if (!command) throw CommandError(ErrorKind::Unknown, "unknown command");
            auto t = currentTables();
            std::any prepared;
            if (command->prepare) {
                Reader reader(*this);
                prepared = prepare(*command, request, pending.sender, *reader.store, *t);
            }
            std::optional<std::string> body;
            if (command->mostlyReads) {
                Reader reader(*this);
                try {
                    body = run(*command, request, pending.sender, *reader.store, *t, prepared);
                } catch (const SQLite::Exception& e) {
                    if ((e.getErrorCode() & 0xff) != SQLITE_READONLY) throw;
                }
            }
            if (!body) {
                std::lock_guard lock(commandMutex);
                body = run(*command, request, pending.sender, *store, *t, prepared);
            }
            out.body = std::move(*body);
        } catch (const CommandError& e) {
            out.status = 500;
            out.body = e.body();
        } catch (const std::exception& e) {
            log(std::string("server error: ") + e.what());
            out.status = 500;
            out.body = "Unknown";
        }
        return out;
    }

    // Makes room for a body of `size` bytes within its own limit and the budget of all bodies held at once, so that
    // connections cannot hold more memory than that however many send at once; false when there is none.
    std::atomic<size_t> bodyBytes{0};
    bool holdBody(PendingRequest& pending, size_t size) {
        if (size > maxFormBytes) return false;
        if (size <= pending.held) return true;
        const size_t grown = std::min(maxFormBytes, std::max(size, pending.held * 2));
        const size_t more = grown - pending.held;
        for (size_t now = bodyBytes.load();;)
            if (now + more > options.bodyBudgetBytes)
                return false;
            else if (bodyBytes.compare_exchange_weak(now, now + more))
                break;
        pending.body.reserve(grown);
        pending.held = grown;
        return true;
    }

    void endConnection(Connection& c) {
        c.ending = true;
        --liveConnections;
        ::shutdown(c.socket, SHUT_RDWR);
    }

    static void onConnection(void* cls, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code) {
        auto* self = static_cast<Impl*>(cls);
        std::lock_guard lock(self->connectionMutex);
        if (code == MHD_CONNECTION_NOTIFY_CLOSED) {
            auto it = self->connections.find(connection);
            if (it == self->connections.end()) return;
            if (!it->second.ending) --self->liveConnections;
            ::close(it->second.socket);
            self->connections.erase(it);
            return;
        }
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        const int socket = info ? ::dup(info->connect_fd) : -1;
        if (socket < 0) return; // out of descriptors: this one has only the library's idle timeout
        self->connections[connection] = {socket, self->connectionClock->unixMillis(), false, false, ++self->arrivals};
        ++self->liveConnections;
        // Full: the connection that has waited longest ends, never one whose command runs. An honest request
        // comes whole within a moment, so the oldest waiting is a slow sender or an idle kept-alive connection.
        if (self->liveConnections <= maxConnections) return;
        Connection* oldest = nullptr;
        for (auto& [other, c] : self->connections)
            if (other != connection && !c.busy && !c.ending &&
                (!oldest || std::pair(c.since, c.arrival) < std::pair(oldest->since, oldest->arrival)))
                oldest = &c;
        if (oldest) self->endConnection(*oldest);
    }

    // Marks the connection's command as running (the deadline waits) or done (its reply's time begins).
    void setBusy(MHD_Connection* connection, bool busy) {
        std::lock_guard lock(connectionMutex);
        auto it = connections.find(connection);
        if (it == connections.end()) return;
        it->second.busy = busy;
        it->second.since = connectionClock->unixMillis();
    }

    void watchDeadlines() {
        std::unique_lock lock(connectionMutex);
        while (!stopping) {
            const int64_t now = connectionClock->unixMillis();
            for (auto& [connection, c] : connections)
                if (!c.busy && !c.ending && now - c.since > requestDeadlineMillis) endConnection(c);
            deadlineWake.wait_for(lock, deadlinePoll);
        }
    }

    static void* onAddress(void* cls, const char* uri, MHD_Connection*) {
        auto* pending = new PendingRequest;
        pending->pathAndQuery = uri ? uri : "";
        (void)cls;
        return pending;
    }

    static void onCompleted(void* cls, MHD_Connection* connection, void** requestState, MHD_RequestTerminationCode) {
        if (auto* pending = static_cast<PendingRequest*>(*requestState))
            static_cast<Impl*>(cls)->bodyBytes -= pending->held;
        delete static_cast<PendingRequest*>(*requestState);
        *requestState = nullptr;
        // The reply is out: the next request's time begins.
        static_cast<Impl*>(cls)->setBusy(connection, false);
    }

    static MHD_Result onRequest(void* cls, MHD_Connection* connection, const char*, const char* method, const char*,
                                const char* upload, size_t* uploadSize, void** requestState) {
        auto* self = static_cast<Impl*>(cls);
        auto* pending = static_cast<PendingRequest*>(*requestState);
        if (!pending) return MHD_NO;
        if (!pending->started) {
            pending->started = true;
            pending->sender = senderOf(connection);
            return MHD_YES;
        }
        if (*uploadSize > 0) {
            if (!pending->tooLarge && !self->holdBody(*pending, pending->body.size() + *uploadSize)) {
                // Refused when it ends: what it sent so far is let go at once.
                pending->tooLarge = true;
                self->bodyBytes -= pending->held;
                pending->held = 0;
                pending->body = std::string();
            }
            if (!pending->tooLarge) pending->body.append(upload, *uploadSize);
            *uploadSize = 0;
            return MHD_YES;
        }
        self->setBusy(connection, true);
        const MHD_Result result = self->answer(connection, method, *pending);
        self->setBusy(connection, false);
        return result;
    }

    MHD_Result answer(MHD_Connection* connection, const char* method, const PendingRequest& pending) {
        if (std::strcmp(method, "GET") != 0 && std::strcmp(method, "POST") != 0) return reply(connection, 405, "");
        if (std::strcmp(method, "GET") == 0)
            if (std::optional<Page> page = promoPage(pending.pathAndQuery))
                return reply(connection, 200, page->body, page->contentType.c_str());
        // Faults are taken by command name before the command runs; the name is read without trusting the rest.
        std::string name;
        if (size_t q = pending.pathAndQuery.find('?'); q != std::string::npos) {
            name = pending.pathAndQuery.substr(q + 1);
            name = name.substr(0, name.find_first_of("=&"));
        }
        std::optional<Fault> fault = takeFault(name);
        const Fault* errorFault = fault && fault->kind == FaultKind::Error ? &*fault : nullptr;
        Outcome out = execute(pending, errorFault);
        {
            std::lock_guard lock(controlMutex);
            ++counts[out.command.empty() ? "?" : out.command];
        }
        log("request " + (out.command.empty() ? std::string("?") : out.command) + ": " + std::to_string(out.status) +
            (out.status == 200 ? "" : " " + out.body.substr(0, out.body.find(','))));
        if (fault && fault->kind == FaultKind::Drop) return MHD_NO;
        if (fault && fault->kind == FaultKind::Garble) {
            out.body = out.body.substr(0, out.body.size() / 3) + "\x7f#garbled#";
        }
        if (fault && fault->kind == FaultKind::Cut) out.body.resize(out.body.size() / 2);
        if (fault && fault->kind == FaultKind::Delay) {
            const int64_t due = clock->unixMillis() + static_cast<int64_t>(fault->delaySeconds * 1000.0);
            {
                std::lock_guard lock(controlMutex);
                heldUntil.insert(due);
            }
            while (!stopping && clock->unixMillis() < due)
                std::this_thread::sleep_for(heldReplyPoll);
            {
                std::lock_guard lock(controlMutex);
                heldUntil.erase(heldUntil.find(due));
            }
            if (stopping) return MHD_NO;
        }
        return reply(connection, out.status, out.body);
    }

    MHD_Result reply(MHD_Connection* connection, unsigned status, const std::string& body,
                     const char* contentType = "text/plain; charset=utf-8") {
        MHD_Response* response =
            MHD_create_response_from_buffer(body.size(), const_cast<char*>(body.data()), MHD_RESPMEM_MUST_COPY);
        if (!response) return MHD_NO;
        MHD_add_response_header(response, "Content-Type", contentType);
        std::optional<int64_t> at;
        {
            std::lock_guard lock(controlMutex);
            at = maintenanceAtMillis;
        }
        if (at) {
            const int64_t left =
                static_cast<int64_t>(std::ceil(static_cast<double>(*at - clock->unixMillis()) / 1000.0));
            if (left > 0) MHD_add_response_header(response, maintenanceHeader, std::to_string(left).c_str());
        }
        MHD_Result r = MHD_queue_response(connection, status, response);
        MHD_destroy_response(response);
        return r;
    }

    static void onLibraryLog(void* cls, const char* format, va_list args) {
        char line[512];
        std::vsnprintf(line, sizeof line, format, args);
        static_cast<Impl*>(cls)->log(std::string("http: ") + line);
    }
};

Server::Server()
    : impl_(std::make_unique<Impl>()) {}
Server::~Server() {
    stop();
}

uint16_t Server::start(ServerOptions options) {
    if (impl_->daemon) throw ServerError("the server is already running");
    if (options.databasePath.empty()) throw ServerError("the server needs a database file");
    Impl& s = *impl_;
    s.options = std::move(options);
    s.clock = s.options.clock ? s.options.clock : std::make_shared<SystemServerClock>();
    s.secret = s.options.secret.empty() ? randomSecret() : s.options.secret;
    if (s.secret.size() != Secrets::signingSecretLength) throw ServerError("the signing secret must have 8 characters");
    try {
        s.tables = GameTables::load(s.options.tablesDir.empty() ? defaultTablesDir() : s.options.tablesDir);
        s.store = std::make_unique<Store>(s.options.databasePath);
        s.seedWorld();
        prepareFightTables(*s.store);
        prepareLadders(*s.store);
    } catch (const std::exception& e) {
        s.store.reset();
        throw ServerError(e.what());
    }
    if (s.options.referee.empty()) {
        s.referee.reset();
        s.log("no fight referee: fight outcomes are settled as the games report them, within the rules' limits, "
              "unverified");
    } else {
        s.referee = std::make_unique<Referee>(RefereeOptions{s.options.referee, s.options.refereeSeconds,
                                                             s.options.refereeRunsAtOnce,
                                                             [&s](const std::string& line) { s.log(line); }});
        s.log("fight referee: " + s.options.referee);
    }
    s.commands = CommandList();
    addStartupCommands(s.commands);
    addAccountCommands(s.commands);
    addReportCommands(s.commands);
    addProgramCommands(s.commands);
    addFightCommands(s.commands);
    addWorldCommands(s.commands);
    addTutorialCommands(s.commands);
    addRankingCommands(s.commands);
    addAdministrationCommands(s.commands);
    addGlobeCommands(s.commands);
    addStoreCommands(s.commands);
    addPlatformSignInCommands(s.commands);
    addNameLoginCommands(s.commands);
    addDeveloperCommands(s.commands);
    addChatCommands(s.commands);
    addAccountLinkCommands(s.commands);
    addLinkCommands(s.commands);

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(s.options.port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    s.stopping = false;
    s.connectionClock = s.options.connectionClock ? s.options.connectionClock : std::make_shared<SystemServerClock>();
    s.daemon = MHD_start_daemon(
        MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_ERROR_LOG, 0, nullptr, nullptr,
        &Impl::onRequest, &s, MHD_OPTION_EXTERNAL_LOGGER, &Impl::onLibraryLog, &s, MHD_OPTION_SOCK_ADDR,
        reinterpret_cast<sockaddr*>(&address), MHD_OPTION_URI_LOG_CALLBACK, &Impl::onAddress, &s,
        MHD_OPTION_NOTIFY_COMPLETED, &Impl::onCompleted, &s, MHD_OPTION_NOTIFY_CONNECTION, &Impl::onConnection, &s,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, connectionMemory, MHD_OPTION_CONNECTION_LIMIT, libraryConnectionLimit,
        MHD_OPTION_CONNECTION_TIMEOUT, idleTimeoutSeconds, MHD_OPTION_END);
    if (!s.daemon) {
        s.store.reset();
        throw ServerError("cannot listen on 127.0.0.1:" + std::to_string(s.options.port));
    }
    s.deadlineWatch = std::thread([&s] { s.watchDeadlines(); });
    const MHD_DaemonInfo* info = MHD_get_daemon_info(s.daemon, MHD_DAEMON_INFO_BIND_PORT);
    s.port = info ? info->port : s.options.port;
    s.log("listening on " + origin());
    return s.port;
}

void Server::stop() {
    Impl& s = *impl_;
    if (!s.daemon) return;
    {
        std::lock_guard lock(s.connectionMutex);
        s.stopping = true;
    }
    s.deadlineWake.notify_all();
    s.deadlineWatch.join();
    MHD_stop_daemon(s.daemon);
    s.daemon = nullptr;
    s.idleReaders.clear();
    s.store.reset();
    s.port = 0;
}

bool Server::running() const {
    return impl_->daemon != nullptr;
}
uint16_t Server::port() const {
    return impl_->port;
}
std::string Server::origin() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}
const std::string& Server::secret() const {
    return impl_->secret;
}

void Server::addFault(const Fault& fault) {
    std::lock_guard lock(impl_->controlMutex);
    impl_->faults.push_back(fault);
}

void Server::clearFaults() {
    std::lock_guard lock(impl_->controlMutex);
    impl_->faults.clear();
}

void Server::announceMaintenance(std::optional<double> secondsFromNow) {
    std::lock_guard lock(impl_->controlMutex);
    if (!secondsFromNow)
        impl_->maintenanceAtMillis.reset();
    else
        impl_->maintenanceAtMillis = impl_->clock->unixMillis() + static_cast<int64_t>(*secondsFromNow * 1000.0);
}

void Server::reloadTables(const std::string& dir) {
    std::shared_ptr<const GameTables> fresh;
    try {
        fresh = GameTables::load(
            dir.empty() ? (impl_->options.tablesDir.empty() ? defaultTablesDir() : impl_->options.tablesDir) : dir);
    } catch (const std::exception& e) {
        throw ServerError(e.what());
    }
    std::lock_guard lock(impl_->controlMutex);
    impl_->tables = std::move(fresh);
}

Credentials Server::createSampleAccount() {
    Impl& s = *impl_;
    if (!s.daemon) throw ServerError("the server is not running");
    auto tables = s.currentTables();
    const int64_t now = s.clock->unixSeconds();
    Credentials c;
    {
        std::lock_guard lock(s.commandMutex);
        SQLite::Transaction transaction(s.store->db());
        c = insertPlayer(*s.store, sampleSetup(*tables, now), now);
        ensureRaidTables(*s.store);
        transaction.commit();
    }
    // A few hacks by opponents in the hours before, played by the referee outside the lock: the security log has
    // something to show, replay and avenge.
    const Request request = Request::parse("/req.php?sample=1");
    for (int64_t hoursAgo : kSampleHacksHoursAgo) {
        if (!s.options.sampleHacks) break;
        std::optional<PlannedRaid> raid;
        {
            Impl::Reader reader(s);
            CommandContext context{request, *reader.store, *tables, now};
            context.referee = s.referee.get();
            context.log = [&s](const std::string& line) { s.log(line); };
            raid = playRaidAt(context, c.id, now - hoursAgo * 3600);
        }
        if (!raid) continue;
        std::lock_guard lock(s.commandMutex);
        SQLite::Transaction transaction(s.store->db());
        CommandContext context{request, *s.store, *tables, now};
        context.log = [&s](const std::string& line) { s.log(line); };
        keepRaid(context, *raid);
        transaction.commit();
    }
    return c;
}

std::string Server::issuePlatformAuthCode(const std::string& platformAccount) {
    Impl& s = *impl_;
    if (!s.daemon) throw ServerError("the server is not running");
    std::lock_guard lock(s.commandMutex);
    SQLite::Transaction transaction(s.store->db());
    std::string code = zq::server::issuePlatformAuthCode(*s.store, platformAccount, s.clock->unixSeconds());
    transaction.commit();
    return code;
}

int Server::heldReplies() const {
    std::lock_guard lock(impl_->controlMutex);
    const int64_t now = impl_->clock ? impl_->clock->unixMillis() : 0;
    return static_cast<int>(std::distance(impl_->heldUntil.upper_bound(now), impl_->heldUntil.end()));
}

size_t Server::heldBodyBytes() const {
    return impl_->bodyBytes.load();
}

int Server::openConnections() const {
    std::lock_guard lock(impl_->connectionMutex);
    return static_cast<int>(impl_->liveConnections);
}

std::map<std::string, int> Server::commandCounts() const {
    std::lock_guard lock(impl_->controlMutex);
    return impl_->counts;
}

} // namespace zq::server
