/*
 * Listens to the log, picks out errors and sends each distinct text through NetRequest. Errors of
 * the main thread go out at once; those of other threads wait in a locked list that frame empties.
 * HandleLog must run on the main thread, as alreadySentErrs has no lock.
 */
#include "core/protocol/ExceptionLogger.h"

#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace zq {

namespace {
std::set<std::string> alreadySentErrs;
Ref<ExceptionLogger> current;
// Requests go out from the main thread only; errors logged elsewhere wait here for the next frame.
std::thread::id mainThread;
std::mutex pendingLock;
std::vector<std::string> pending;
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
    mainThread = std::this_thread::get_id();
    object().root()->keepAcrossLoads();
}

void ExceptionLogger::onEnable() {
    // A duplicate that gets here before its destruction must not subscribe, or each error would be
    // handled twice.
    if (current.get() != this) return;
    subscription_ = Log::messages().connect([](LogLevel level, const std::string& text) {
        if (level != LogLevel::Error) return;
        if (std::this_thread::get_id() == mainThread) {
            HandleLog(text, "", true);
            return;
        }
        std::lock_guard lock(pendingLock);
        pending.push_back(text);
    });
}

void ExceptionLogger::onDisable() {
    subscription_.disconnect();
}

void ExceptionLogger::onDestroy() {
    if (current.get() != this) return;
    alreadySentErrs.clear();
    std::lock_guard lock(pendingLock);
    pending.clear();
}

void ExceptionLogger::frame() {
    std::vector<std::string> taken;
    {
        std::lock_guard lock(pendingLock);
        // The list is taken under the lock and handled after it, so other threads can go on
        // logging while reports are sent.
        taken.swap(pending);
    }
    for (const std::string& text : taken)
        HandleLog(text, "", true);
}

void ExceptionLogger::HandleLog(const std::string& logString, const std::string& stackTrace, bool isError) {
    if (!isError) return;
    std::string key = logString + stackTrace.substr(0, std::min(stackKeyLength, stackTrace.size()));
    // The key is entered before sending, so an error with the same text logged by the sending
    // itself stops here instead of recursing.
    if (!alreadySentErrs.insert(key).second) return;
    NetRequest::NetRequest_sendExceptionReport(PlayerInfo::login(), "ERR: " + logString + "\n\nSTACK: " + stackTrace,
                                               nullptr);
}

} // namespace zq
