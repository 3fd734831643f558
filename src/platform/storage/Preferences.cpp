/*
 * Keeps typed values in one SQLite table whose rows hold a key, the kind the value was written as,
 * and the value. The getters go through read(), which checks the stored kind before it converts,
 * and the setters through write(), which replaces kind and value together. These, hasKey() and the
 * deletes run inside guarded(), so a database error after opening ends in the log and a fallback,
 * while open() reports its errors by throwing. The statements are prepared once and shared by all
 * calls, so each use starts by resetting its statement.
 */
#include "platform/storage/Preferences.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>

#include "platform/core/Log.h"

namespace zq {
namespace {

// The stored kind of a value; a read of another kind gives the fallback.
enum class Kind : int { Int = 1, Long = 2, Float = 3, Bool = 4, String = 5 };

// How long a write waits for another connection to the same file before it fails.
constexpr int kBusyTimeoutMillis = 5000;

// Runs one store operation; a failure is logged and gives the fallback.
template <class R, class F>
R guarded(const std::string& path, R fallback, const char* what, const std::string& key, F&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        // The setters and deletes return nothing, so this line is the only sign of their failure.
        Log::error("preferences {}: cannot {} {}: {}", path, what, key, e.what());
        return fallback;
    }
}

class SqlitePreferences : public Preferences {
public:
    explicit SqlitePreferences(const std::string& path)
        : path_(path)
        , db_(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
        , read_(db_, prepare())
        , has_(db_, "SELECT 1 FROM entries WHERE key = ?")
        , write_(db_, "INSERT INTO entries(key, kind, value) VALUES(?, ?, ?) "
                      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value")
        , delete_(db_, "DELETE FROM entries WHERE key = ?") {}

    bool hasKey(const std::string& key) const override {
        return guarded(path_, false, "read", key, [&] {
            // SQLite refuses to bind a statement that has been stepped and not reset, and the
            // previous call may have left this one standing on a row.
            has_.reset();
            has_.bind(1, key);
            return has_.executeStep();
        });
    }
    void deleteKey(const std::string& key) override {
        guarded(path_, false, "delete", key, [&] {
            delete_.reset();
            delete_.bind(1, key);
            delete_.exec();
            return true;
        });
    }
    void deleteAll() override {
        guarded(path_, false, "delete", "every key", [&] {
            // A single statement, so either every row goes or, on an error, none does.
            db_.exec("DELETE FROM entries");
            return true;
        });
    }

    int getInt(const std::string& key, int fallback) const override {
        return read<int>(key, Kind::Int, fallback, [](const SQLite::Column& c) { return c.getInt(); });
    }
    int64_t getLong(const std::string& key, int64_t fallback) const override {
        return read<int64_t>(key, Kind::Long, fallback, [](const SQLite::Column& c) { return c.getInt64(); });
    }
    float getFloat(const std::string& key, float fallback) const override {
        // Stored as a double, which holds every finite float exactly, so the cast back gives the
        // value that was set.
        return read<float>(key, Kind::Float, fallback,
                           [](const SQLite::Column& c) { return static_cast<float>(c.getDouble()); });
    }
    bool getBool(const std::string& key, bool fallback) const override {
        return read<bool>(key, Kind::Bool, fallback, [](const SQLite::Column& c) { return c.getInt() != 0; });
    }
    std::string getString(const std::string& key, const std::string& fallback) const override {
        return read<std::string>(key, Kind::String, fallback, [](const SQLite::Column& c) {
            // The length comes from the column and not from a terminator, so a NUL inside the text
            // does not cut it short.
            return std::string(static_cast<const char*>(c.getBlob()), static_cast<size_t>(c.getBytes()));
        });
    }

    void setInt(const std::string& key, int value) override {
        write(key, Kind::Int, [&] { write_.bind(3, value); });
    }
    void setLong(const std::string& key, int64_t value) override {
        write(key, Kind::Long, [&] { write_.bind(3, value); });
    }
    void setFloat(const std::string& key, float value) override {
        write(key, Kind::Float, [&] { write_.bind(3, static_cast<double>(value)); });
    }
    void setBool(const std::string& key, bool value) override {
        write(key, Kind::Bool, [&] { write_.bind(3, value ? 1 : 0); });
    }
    void setString(const std::string& key, const std::string& value) override {
        // A blob keeps every byte, NUL included.
        write(key, Kind::String, [&] { write_.bind(3, value.data(), static_cast<int>(value.size())); });
    }

private:
    // Sets the file up before the first statement is prepared.
    const char* prepare() {
        // Comes first, because the statements below may already meet a lock held by another
        // connection.
        db_.setBusyTimeout(kBusyTimeoutMillis);
        // Write-ahead log with a full sync: a commit is on disk before the write returns.
        db_.exec("PRAGMA journal_mode = WAL");
        // This setting belongs to the connection and not to the file, so it is made at every open.
        db_.exec("PRAGMA synchronous = FULL");
        // The value column has no declared type, so SQLite keeps what was bound without converting
        // it.
        db_.exec("CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
        return "SELECT kind, value FROM entries WHERE key = ?";
    }

    template <class T, class Get> T read(const std::string& key, Kind kind, const T& fallback, Get get) const {
        return guarded<T>(path_, fallback, "read", key, [&]() -> T {
            read_.reset();
            read_.bind(1, key);
            // After setInt("x", 3) the row has kind 1, so getLong("x", 7) compares it with 2 and
            // returns 7. The numbers of Kind are stored in the file: renumbering them would make
            // existing rows read as another kind.
            if (!read_.executeStep() || read_.getColumn(0).getInt() != static_cast<int>(kind)) return fallback;
            return get(read_.getColumn(1));
        });
    }

    template <class Bind> void write(const std::string& key, Kind kind, Bind bindValue) {
        guarded(path_, false, "write", key, [&] {
            write_.reset();
            // Drops the previous call's value, so that only what bindValue sets as parameter 3 can
            // be written.
            write_.clearBindings();
            write_.bind(1, key);
            write_.bind(2, static_cast<int>(kind));
            bindValue();
            write_.exec();
            return true;
        });
    }

    std::string path_;
    // Mutable because the const getters still have to reset, bind and step their statements.
    mutable SQLite::Database db_;
    // Members are built in the order of declaration. read_ must stay first after db_, since its
    // initialiser calls prepare(), which creates the table that the other statements need in order
    // to compile.
    mutable SQLite::Statement read_, has_, write_, delete_;
};

} // namespace

std::unique_ptr<Preferences> Preferences::open(const std::string& path) {
    try {
        std::filesystem::path p(path);
        // A bare file name has an empty parent path, for which there is no folder to create.
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
        return std::make_unique<SqlitePreferences>(path);
    } catch (const std::exception& e) {
        throw std::runtime_error("cannot open the preferences " + path + ": " + e.what());
    }
}

} // namespace zq
