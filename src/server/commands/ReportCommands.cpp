// Reports the game sends about itself: each distinct programming error once per run. They are kept for the makers.
#include <SQLiteCpp/Statement.h>

#include "server/Store.h"
#include "server/commands/Command.h"

namespace zq::server {

namespace {
constexpr size_t maxReportBytes = 64 * 1024;

void keep(CommandContext& c, const char* kind, const std::string& text, int appVersion) {
    SQLite::Statement q(c.store.db(),
                        "INSERT INTO reports(kind, player_name, text, app_version, at) VALUES(?, ?, ?, ?, ?)");
    q.bind(1, kind);
    q.bind(2, c.request.textOr("player_name", "").substr(0, 200));
    q.bind(3, text.substr(0, maxReportBytes));
    q.bind(4, appVersion);
    q.bind(5, c.now);
    q.exec();
}
} // namespace

void addReportCommands(CommandList& list) {
    list.add("exception_create",
             {false, [](CommandContext& c) {
                  int version = c.request.has("app_version_number") ? c.request.integer32("app_version_number") : 0;
                  keep(c, "exception", c.request.text("exception"), version);
                  return std::string("ok");
              }});
    // A tester's report of a problem, with the tester's name as the game writes it.
    list.add("issue_create", {true, [](CommandContext& c) {
                                  c.player();
                                  keep(c, "issue", c.request.text("issue"), 0);
                                  return std::string("ok");
                              }});
}

} // namespace zq::server
