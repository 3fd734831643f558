/*
 * Forwards sign-in calls to one replaceable back end and carries its outcomes back through a
 * shared signal. Until another is installed, the default back end answers at once that the service
 * is unavailable, so callers need no special case for its absence.
 */
#include "platform/device/GameService.h"

namespace zq::GameService {

namespace {

class Unavailable : public Backend {
public:
    bool available() const override { return false; }
    bool authenticated() const override { return false; }
    // Reported during the call itself, not later, so callers must be ready for the outcome before
    // authenticate returns.
    void authenticate() override { reportAuthStatus(AuthStatus::Failed, "unavailable"); }
    void loadServerCredentials(CredentialsCallback callback) override {
        // Calling an empty std::function would throw, so a missing callback is passed over.
        if (callback) callback("", "unavailable");
    }
    void signOut() override {}
};

std::unique_ptr<Backend>& backend() {
    static std::unique_ptr<Backend> b = std::make_unique<Unavailable>();
    return b;
}

} // namespace

bool available() {
    return backend()->available();
}
bool authenticated() {
    return backend()->authenticated();
}
void authenticate() {
    backend()->authenticate();
}
void loadServerCredentials(CredentialsCallback callback) {
    backend()->loadServerCredentials(std::move(callback));
}
void signOut() {
    backend()->signOut();
}

Signal<AuthStatus, const std::string&>& authStatusChanged() {
    static Signal<AuthStatus, const std::string&> s;
    return s;
}

void reportAuthStatus(AuthStatus status, const std::string& error) {
    authStatusChanged().emit(status, error);
}

void setBackend(std::unique_ptr<Backend> b) {
    // The previous back end is destroyed here, so it must not be replaced from inside one of its
    // own calls.
    backend() = b ? std::move(b) : std::make_unique<Unavailable>();
}

} // namespace zq::GameService
