#pragma once
// The failure of one server request: its kind, named by the server in an HTTP 500 body or set by the request
// road for a timeout or a broken connection, and its message.
#include <stdexcept>
#include <string>

namespace zq {

enum class NetRequestExceptionType {
    Unknown = 0,
    RequestTimedOut = 1,
    NetLockInterruptException = 2,
    WrongSessionIdException = 3,
    NetUnderAttackException = 4,
    NetUnderMaintenanceException = 5,
    NetShieldActiveException = 6,
    SelfShieldException = 7,
    ServerMaintenanceException = 8,
    OldVersionException = 9,
    NotPairedException = 10,
    DbDuplicityException = 11,
    AlreadyCpPairedException = 12,
    WrongCpCodeException = 13,
    CpCodeExpiredException = 14,
    AlreadyCpAcceptedException = 15,
    CpRedirectedException = 16,
    InvalidTargetException = 17,
    InvalidPaymentException = 18,
    WrongFbAccountException = 19,
    InvalidFbTokenException = 20,
    InvalidEmailFormatException = 21,
};

namespace NetRequestExceptionTypeMethods {
// The kind that the first ","-field of a server response names, exactly and case-sensitively; else Unknown.
NetRequestExceptionType GetExceptionType(const std::string& serverResponse);
// The wire name, which is also the message of an exception made from a kind.
std::string Name(NetRequestExceptionType type);
bool IsFatal(NetRequestExceptionType type);
// What the player is shown for a kind.
std::string MessageToDisplay(NetRequestExceptionType type);
} // namespace NetRequestExceptionTypeMethods

class NetRequestException : public std::runtime_error {
public:
    // From a server response: the message is the response text.
    static NetRequestException FromResponse(const std::string& response);
    // From a kind: the message is the kind's name.
    explicit NetRequestException(NetRequestExceptionType type);
    NetRequestException(NetRequestExceptionType type, const std::string& message);

    NetRequestExceptionType exceptionType;
};

} // namespace zq
