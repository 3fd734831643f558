#pragma once
// Plain log lines. Errors also go to listeners: the game reports each distinct one to its server,
// and tests fail on an error they did not expect.
#include <fmt/format.h>
#include <string>

#include "platform/scene/Signal.h"

namespace zq {

enum class LogLevel { Debug, Info, Warning, Error };

namespace Log {
void write(LogLevel level, const std::string& text);
// Raised for every line, on the thread that wrote it (always the main thread in the game).
Signal<LogLevel, const std::string&>& messages();
// Lines below this level are not printed (still raised).
void setPrintLevel(LogLevel level);

template <class... A> void debug(fmt::format_string<A...> f, A&&... a) {
    write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void info(fmt::format_string<A...> f, A&&... a) {
    write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void warning(fmt::format_string<A...> f, A&&... a) {
    write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A> void error(fmt::format_string<A...> f, A&&... a) {
    write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}
} // namespace Log

} // namespace zq
