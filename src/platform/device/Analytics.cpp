/*
 * Builds one JSON line for an event and appends it to the log file in the data folder. The file is
 * opened and closed for each event, so no descriptor is kept between calls, and a failure ends in
 * a warning, not in an error to the caller.
 */
#include "platform/device/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Files.h"

namespace zq {
namespace {

void appendJsonString(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20)
                out += fmt::format("\\u{:04x}", c);
            else
                out += static_cast<char>(c);
        }
    }
    out += '"';
}

} // namespace

void Analytics::event(const std::string& name, const EventData& data) {
    // In a format string a doubled brace stands for a single one, so this opens the line's object.
    std::string line = fmt::format("{{\"time\":{},\"event\":", Clock::unixMillis());
    appendJsonString(line, name);
    line += ",\"data\":{";
    for (size_t i = 0; i < data.size(); ++i) {
        if (i > 0) line += ',';
        appendJsonString(line, data[i].first);
        line += ':';
        appendJsonString(line, data[i].second);
    }
    // A plain literal, not a format string, so both braces are written: one closes the data, the
    // other the whole object.
    line += "}}\n";

    std::string path = Files::inDataFolder("analytics.log");
    Files::createFolder(std::filesystem::path(path).parent_path().string());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // One write of the whole line, so that lines never interleave or tear.
    if (fd < 0 || ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        Log::warning("analytics event {} not logged: {}", name, std::strerror(errno));
    if (fd >= 0) ::close(fd);
}

} // namespace zq
