/*
 * Sends a log line two ways: to spdlog when its level reaches the print threshold, then to the
 * listeners of one shared signal whatever its level.
 */
#include "platform/core/Log.h"

#include <spdlog/spdlog.h>

namespace zq {
namespace {
LogLevel printLevel = LogLevel::Info;
}

Signal<LogLevel, const std::string&>& Log::messages() {
    static Signal<LogLevel, const std::string&> signal;
    return signal;
}

void Log::setPrintLevel(LogLevel level) {
    printLevel = level;
}

void Log::write(LogLevel level, const std::string& text) {
    if (level >= printLevel) {
        switch (level) {
        case LogLevel::Debug:
            // The text goes in as an argument, not as the format, so braces in it are printed as
            // they stand.
            spdlog::debug("{}", text);
            break;
        case LogLevel::Info:
            spdlog::info("{}", text);
            break;
        case LogLevel::Warning:
            spdlog::warn("{}", text);
            break;
        case LogLevel::Error:
            spdlog::error("{}", text);
            break;
        }
    }
    messages().emit(level, text);
}

} // namespace zq
