#include "server/ErrorKind.h"

#include <array>

namespace zq::server {

namespace {
constexpr std::array names{
    "Unknown",
    "RequestTimedOut",
    "NetLockInterruptException",
    "WrongSessionIdException",
    "NetUnderAttackException",
    "NetUnderMaintenanceException",
    "NetShieldActiveException",
    "SelfShieldException",
    "ServerMaintenanceException",
    "OldVersionException",
    "NotPairedException",
    "DbDuplicityException",
    "AlreadyCpPairedException",
    "WrongCpCodeException",
    "CpCodeExpiredException",
    "AlreadyCpAcceptedException",
    "CpRedirectedException",
    "InvalidTargetException",
    "InvalidPaymentException",
    "WrongFbAccountException",
    "InvalidFbTokenException",
    "InvalidEmailFormatException",
};
} // namespace

const char* errorName(ErrorKind kind) {
    return names.at(static_cast<size_t>(kind));
}

bool errorKindByName(const std::string& name, ErrorKind& kind) {
    for (size_t i = 0; i < names.size(); ++i) {
        if (name == names[i]) {
            kind = static_cast<ErrorKind>(i);
            return true;
        }
    }
    return false;
}

CommandError::CommandError(ErrorKind kind, const std::string& detail)
    : std::runtime_error(std::string(errorName(kind)) + (detail.empty() ? "" : ": " + detail))
    , kind_(kind)
    , detail_(detail) {}

std::string CommandError::body() const {
    return detail_.empty() ? std::string(errorName(kind_)) : std::string(errorName(kind_)) + "," + detail_;
}

} // namespace zq::server
