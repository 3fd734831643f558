#pragma once
// The error kinds of the protocol. An error reply has status 500 and the kind's name as its first field.
#include <stdexcept>
#include <string>

namespace zq::server {

enum class ErrorKind {
    Unknown,
    RequestTimedOut,
    NetLockInterruptException,
    WrongSessionIdException,
    NetUnderAttackException,
    NetUnderMaintenanceException,
    NetShieldActiveException,
    SelfShieldException,
    ServerMaintenanceException,
    OldVersionException,
    NotPairedException,
    DbDuplicityException,
    AlreadyCpPairedException,
    WrongCpCodeException,
    CpCodeExpiredException,
    AlreadyCpAcceptedException,
    CpRedirectedException,
    InvalidTargetException,
    InvalidPaymentException,
    WrongFbAccountException,
    InvalidFbTokenException,
    InvalidEmailFormatException,
};

const char* errorName(ErrorKind kind);
// The kind of a wire name; false when the name is none of them.
bool errorKindByName(const std::string& name, ErrorKind& kind);

// Thrown by a command: the transaction is rolled back and the kind is answered. `detail` follows the name
// after a "," and must hold no credential.
class CommandError : public std::runtime_error {
public:
    CommandError(ErrorKind kind, const std::string& detail = "");
    ErrorKind kind() const { return kind_; }
    const std::string& detail() const { return detail_; }
    // The reply body: the name, then "," and the detail when there is one.
    std::string body() const;

private:
    ErrorKind kind_;
    std::string detail_;
};

} // namespace zq::server
