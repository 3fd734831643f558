#include <algorithm>
#include <typeinfo>

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "platform/core/Log.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/Splash.h"
#include "shell/ui/GenericDialogs.h"

namespace zq {

namespace {
// How much of the request address, from the script name on, a report of an unusable reply carries.
constexpr size_t reportedRequestLength = 50;
} // namespace

void NetRequest::HandleServerError(const NetRequestException& exc, const ProcessWebResultCallback& callback,
                                   const std::any& misc, const RequestData& data) {
    using T = NetRequestExceptionType;
    bool inStartScene = SceneInfo::GetSceneType() == SceneType::Splash;
    auto call = [&] {
        if (callback) callback("", &exc, misc);
    };
    switch (exc.exceptionType) {
    case T::WrongSessionIdException:
        Splash::wrongSessionId = true;
        SceneInfo::GoToScene(SceneType::Splash, true);
        return;
    case T::RequestTimedOut:
    case T::NetLockInterruptException:
    case T::ServerMaintenanceException:
    case T::OldVersionException:
        if (inStartScene) {
            call();
            return;
        }
        Ngui_GenericOKDialog::DisplayException(exc, [] { SceneInfo::GoToScene(SceneType::Splash, true); });
        return;
    case T::Unknown:
        if (inStartScene) {
            call();
            return;
        }
        NetRelatedError_Dialog(exc.what(), &data.uri());
        return;
    default:
        call();
        return;
    }
}

void NetRequest::NetRelatedError(const NetRequestException* exc, std::source_location where) {
    if (exc)
        Log::warning("Back to the start scene: {} failed ({}: {})", where.function_name(),
                     NetRequestExceptionTypeMethods::Name(exc->exceptionType), exc->what());
    else
        Log::warning("Back to the start scene: {} could not use its reply", where.function_name());
    GoToSplashScene();
}

void NetRequest::GoToSplashScene() {
    SceneInfo::GoToScene(SceneType::Splash, false);
}

void NetRequest::NetRelatedError_Dialog(const std::string& serverResponse, const std::string* requestUrl) {
    std::string text = "RESPONSE: " + serverResponse;
    if (requestUrl) {
        std::string address = WithoutCredentials(*requestUrl);
        size_t script = address.find("req.php");
        std::string fragment = script == std::string::npos ? address : address.substr(script);
        text += "\n\nREQ: " + fragment.substr(0, reportedRequestLength) + "...";
    }
    std::string line = text;
    std::ranges::replace(line, '\n', ' ');
    Log::warning("Back to the start scene: {}", line);
    NetRequest_sendExceptionReport(PlayerInfo::login(), text, nullptr);
    SceneInfo::GoToScene(SceneType::Splash, false);
}

void NetRequest::NetRelatedError_Dialog(const std::string& res, const NetRequestException* exc) {
    std::string text =
        exc ? "NetRequestException (" + NetRequestExceptionTypeMethods::Name(exc->exceptionType) + "): " + exc->what()
            : res;
    NetRelatedError_Dialog(text, static_cast<const std::string*>(nullptr));
}

} // namespace zq
