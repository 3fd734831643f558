#pragma once
// The platform's game service: it signs the player in and hands the game a one-time server auth code, which the
// game server exchanges for the player's platform identity. The desktop has no such service: its back end reports
// the service unavailable. Tests install a back end of their own. Results reach the game on the main thread.
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Signal.h"

namespace zq::GameService {

enum class AuthStatus { NotAuthenticated, Authenticated, Canceled, Failed };

// The auth code, or an error text (empty on success).
using CredentialsCallback = std::function<void(const std::string& authCode, const std::string& error)>;

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool available() const = 0;
    virtual bool authenticated() const = 0;
    // Starts signing in; the outcome is told through reportAuthStatus.
    virtual void authenticate() = 0;
    virtual void loadServerCredentials(CredentialsCallback callback) = 0;
    virtual void signOut() = 0;
};

bool available();
bool authenticated();
void authenticate();
void loadServerCredentials(CredentialsCallback callback);
void signOut();

// Raised when signing in ends: the status and an error text (empty when there is none).
Signal<AuthStatus, const std::string&>& authStatusChanged();
// For back ends: tells the game how signing in ended.
void reportAuthStatus(AuthStatus status, const std::string& error = "");

// Null restores the unavailable back end.
void setBackend(std::unique_ptr<Backend> backend);

} // namespace zq::GameService
