#pragma once
// The names of the request errors on the wire, in the order of their numbers. The server answers an error with
// status 500 and the name as the first field; the game's and the server's error kinds are numbered in this order.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace zq::ErrorKindNames {

inline constexpr std::array<const char*, 22> names = {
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

// The number of a name, matched exactly and case-sensitively; none for any other text.
inline std::optional<size_t> IndexOf(std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return i;
    return std::nullopt;
}

} // namespace zq::ErrorKindNames
