#include "core/protocol/ExceptionLogger.h"

#include <set>

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace zq {

namespace {
std::set<std::string> alreadySentErrs;
Ref<ExceptionLogger> current;
} // namespace

ExceptionLogger* ExceptionLogger::instance() {
    return current.get();
}

void ExceptionLogger::onCreate() {
    if (current && current.get() != this) {
        object().destroy();
        return;
    }
    current = Ref<ExceptionLogger>(this);
    object().root()->keepAcrossLoads();
}

void ExceptionLogger::onEnable() {
    if (current.get() != this) return;
    subscription_ = Log::messages().connect(
        [](LogLevel level, const std::string& text) { HandleLog(text, "", level == LogLevel::Error); });
}

void ExceptionLogger::onDisable() {
    subscription_.disconnect();
}

void ExceptionLogger::HandleLog(const std::string& logString, const std::string& stackTrace, bool isError) {
    if (!isError) return;
    std::string key = logString + stackTrace.substr(0, std::min(stackKeyLength, stackTrace.size()));
    if (!alreadySentErrs.insert(key).second) return;
    NetRequest::NetRequest_sendExceptionReport(PlayerInfo::login(), "ERR: " + logString + "\n\nSTACK: " + stackTrace,
                                               nullptr);
}

} // namespace zq
