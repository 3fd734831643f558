/*
 * Stores, finds and clears secrets through libsecret, with the account name as the search
 * attribute. The calls pass through askKeyring, which turns "not reachable" and "failed" into an
 * empty optional, so callers can tell no answer from a negative one. They are synchronous and
 * block the calling thread until the keyring replies.
 */
#include "platform/storage/Keyring.h"

#include <libsecret/secret.h>

#include <cstdlib>

#include "platform/core/Log.h"

namespace zq {
namespace {

bool keyringAllowed = true;

const SecretSchema* schema() {
    // Static, so the pointer handed to libsecret stays valid; the entry with a null name ends the
    // attribute list.
    static const SecretSchema s = {
        "net.zerlinq.Account",
        SECRET_SCHEMA_NONE,
        {{"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &s;
}

// Without a session bus no keyring can answer, and asking would try to start one.
bool keyringReachable() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return keyringAllowed && bus && *bus;
}

// The result of a keyring call, or nothing when the keyring did not answer (then the file is used).
template <class Call> auto askKeyring(const char* what, Call call) -> std::optional<decltype(call(nullptr))> {
    // The call's own result gets wrapped once more. For lookup, an account the keyring does not
    // know gives a filled outer optional with an empty one inside.
    if (!keyringReachable()) return std::nullopt;
    GError* error = nullptr;
    auto result = call(&error);
    if (error) {
        Log::info("keyring unavailable for {} ({}); using the owner-only file", what, error->message);
        g_error_free(error);
        return std::nullopt;
    }
    return result;
}

} // namespace

void Keyring::setAllowed(bool allowed) {
    keyringAllowed = allowed;
}

std::optional<std::optional<std::string>> Keyring::lookup(const std::string& account) {
    return askKeyring("reading", [&](GError** error) {
        gchar* found = secret_password_lookup_sync(schema(), nullptr, error, "account", account.c_str(), nullptr);
        std::optional<std::string> value;
        // Copied before the buffer is released. A null without an error means that no such secret
        // exists.
        if (found) value = std::string(found);
        secret_password_free(found);
        return value;
    });
}

std::optional<bool> Keyring::store(const std::string& account, const std::string& secret) {
    auto stored = askKeyring("saving", [&](GError** error) {
        // The last null ends the variable list of attribute names and values and must stay.
        return secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, ("Zerlinq account " + account).c_str(),
                                          secret.c_str(), nullptr, error, "account", account.c_str(), nullptr);
    });
    if (!stored) return std::nullopt;
    return *stored != 0;
}

void Keyring::clear(const std::string& account) {
    askKeyring("removing", [&](GError** error) {
        return secret_password_clear_sync(schema(), nullptr, error, "account", account.c_str(), nullptr);
    });
}

} // namespace zq
