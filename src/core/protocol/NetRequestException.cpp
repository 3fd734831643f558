#include "core/protocol/NetRequestException.h"

#include <optional>

#include "core/protocol/ErrorKindNames.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "shell/start/SceneInfo.h"

namespace zq {

using ErrorKindNames::names;
static_assert(names.size() == static_cast<size_t>(NetRequestExceptionType::InvalidEmailFormatException) + 1);

namespace NetRequestExceptionTypeMethods {

NetRequestExceptionType GetExceptionType(const std::string& serverResponse) {
    std::optional<size_t> i = ErrorKindNames::IndexOf(Delimited::splitViews(serverResponse, ',').front());
    return i ? static_cast<NetRequestExceptionType>(*i) : NetRequestExceptionType::Unknown;
}

std::string Name(NetRequestExceptionType type) {
    auto i = static_cast<size_t>(type);
    return i < names.size() ? names[i] : names[0];
}

bool IsFatal(NetRequestExceptionType type) {
    using T = NetRequestExceptionType;
    return type == T::Unknown || type == T::RequestTimedOut || type == T::NetLockInterruptException ||
           type == T::WrongSessionIdException || type == T::ServerMaintenanceException ||
           type == T::OldVersionException;
}

std::string MessageToDisplay(NetRequestExceptionType type) {
    using T = NetRequestExceptionType;
    auto store = [](const char* term) { return ML::GetLocalized(term, true); };
    switch (type) {
    case T::RequestTimedOut:
        return ML::Text("AppException_RequestTimedOut");
    case T::NetLockInterruptException:
        return store("AppException_NetLockInterrupt");
    case T::WrongSessionIdException:
        return ML::Text("splashStatus_connectionInterrupted");
    case T::NetUnderAttackException:
        return store(SceneTypeMethods::PureFight(SceneInfo::GetSceneType()) ? "AppException_NetUnderAttack_target"
                                                                            : "AppException_NetUnderAttack");
    case T::NetUnderMaintenanceException:
        return store("AppException_NetUnderMaintenance");
    case T::NetShieldActiveException:
        return store("AppException_NetShieldActive");
    case T::SelfShieldException:
        return "";
    case T::ServerMaintenanceException:
        return store("AppException_ServerMaintenanceException");
    case T::OldVersionException:
        return store("AppException_OldVersionException");
    case T::NotPairedException:
        return store("AppException_NotPairedException");
    case T::DbDuplicityException:
        return store("AppException_DbDuplicityException");
    case T::AlreadyCpPairedException:
    case T::AlreadyCpAcceptedException:
        return store("AppException_AlreadyCpPairedException");
    case T::WrongCpCodeException:
        return store("AppException_WrongCpCodeException");
    case T::CpCodeExpiredException:
        return store("AppException_CpCodeExpiredException");
    case T::InvalidTargetException:
        return store("AppException_InvalidTargetException");
    case T::WrongFbAccountException:
        return "Your current facebook account does not match with the network's linked account";
    case T::InvalidFbTokenException:
        return "Invalid Facebook token";
    case T::InvalidEmailFormatException:
        return "Invalid email format";
    case T::Unknown:
    case T::CpRedirectedException:
    case T::InvalidPaymentException:
        break;
    }
    return store("AppException_Unknown");
}

} // namespace NetRequestExceptionTypeMethods

NetRequestException NetRequestException::FromResponse(const std::string& response) {
    return NetRequestException(NetRequestExceptionTypeMethods::GetExceptionType(response), response);
}

NetRequestException::NetRequestException(NetRequestExceptionType type)
    : NetRequestException(type, NetRequestExceptionTypeMethods::Name(type)) {}

NetRequestException::NetRequestException(NetRequestExceptionType type, const std::string& message)
    : std::runtime_error(message)
    , exceptionType(type) {}

} // namespace zq
