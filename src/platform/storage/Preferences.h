#pragma once
// Typed key-value stores whose every write survives a kill or a power cut (each write is committed to disk before
// it returns). The game uses two stores; each is a file in the data folder. A key holds one value of one type:
// reading it as another type gives the fallback. Strings are kept byte for byte (any UTF-8, control characters,
// NUL). A write that fails is logged as an error and leaves the old value.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zq {

class Preferences {
public:
    // Opens or creates the store at path; throws with a clear message when it cannot.
    static std::unique_ptr<Preferences> open(const std::string& path);
    virtual ~Preferences() = default;

    virtual bool hasKey(const std::string& key) const = 0;
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;

    virtual int getInt(const std::string& key, int fallback = 0) const = 0;
    virtual int64_t getLong(const std::string& key, int64_t fallback = 0) const = 0;
    virtual float getFloat(const std::string& key, float fallback = 0) const = 0;
    virtual bool getBool(const std::string& key, bool fallback = false) const = 0;
    virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;

    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setLong(const std::string& key, int64_t value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
};

// The account password: the desktop keyring where one answers, else an owner-only (0600) file in the fallback
// folder. Secrets are never logged.
namespace CredentialStore {
void setFallbackFolder(const std::string& folder);
// Off: only the file is used (tests, and machines whose keyring must not be touched).
void setKeyringAllowed(bool allowed);
// `account` names one server's account, so that a password never goes to another server.
std::optional<std::string> load(const std::string& account);
bool save(const std::string& account, const std::string& secret);
void remove(const std::string& account);
} // namespace CredentialStore

} // namespace zq
