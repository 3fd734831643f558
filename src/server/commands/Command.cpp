#include "server/commands/Command.h"

namespace zq::server {

int64_t CommandContext::player() const {
    if (!sessionPlayer) throw CommandError(ErrorKind::WrongSessionIdException);
    return *sessionPlayer;
}

int64_t CommandContext::ownPlayer(const std::string& parameter) const {
    int64_t self = player();
    // Naming another player with one's own session is refused like a session that is not theirs.
    if (request.integer(parameter) != self) throw CommandError(ErrorKind::WrongSessionIdException);
    return self;
}

int64_t CommandContext::developer() const {
    int64_t self = player();
    if (!developerRight) throw CommandError(ErrorKind::InvalidTargetException, "needs the developer right");
    return self;
}

int64_t CommandContext::ownOrViewedPlayer(const std::string& parameter) const {
    const int64_t named = request.integer(parameter);
    if (named == player()) return named;
    developer();
    return named;
}

} // namespace zq::server
