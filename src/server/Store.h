#pragma once
// The server's state in one SQLite file. Every command runs in one transaction that commits before its reply
// leaves, and commits are durable (WAL, full sync), so a kill at any moment loses nothing acknowledged.
#include <SQLiteCpp/Database.h>
#include <memory>
#include <string>

#include "server/Network.h"

namespace zq::server {

class Store {
public:
    enum class Access { ReadWrite, ReadOnly };
    // Opens or creates the file and its schema; throws std::runtime_error with the reason when it cannot. A reader
    // opens a file whose schema exists and reads beside the writer (WAL): any write through it fails with
    // SQLITE_READONLY.
    explicit Store(const std::string& path, Access access = Access::ReadWrite);

    SQLite::Database& db() { return *db_; }

    // A small persistent key/value list (the world's seed, its creation time).
    std::string meta(const std::string& key, const std::string& fallback = "");
    void setMeta(const std::string& key, const std::string& value);

    // Replaces the player's network. New nodes (id 0, or an id that is not one of this player's nodes) get their
    // ids here, written back into `net`.
    void saveNetwork(int64_t playerId, Network& net);
    Network loadNetwork(int64_t playerId);

private:
    std::unique_ptr<SQLite::Database> db_;
};

} // namespace zq::server
