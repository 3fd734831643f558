/*
 * Turns event texts into event objects and back, and passes each event to the playback function of
 * NetFightControls that matches it. Parsing goes from the letter to a field count, then through
 * readFields and readNumber to a constructor; a malformed text ends in null. ToString writes the
 * same fields in the same order, so an event with non-negative numbers reads back with the same
 * values.
 */
#include "fight/ReplayEvent.h"

#include <charconv>
#include <optional>
#include <vector>

#include "fight/NetFightControls.h"

namespace zq {

namespace {

// A number of an event text: decimal digits only, no sign, no spaces.
std::optional<int> readNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number beyond int is reported through ec, so "2147483648" is refused and does not wrap
    // around.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The frame and the further numbers of an event text without its letter; none when any of them is missing.
std::optional<std::vector<int>> readFields(std::string_view rest, size_t count) {
    std::vector<int> fields;
    size_t start = 0;
    // The loop stops at count and looks at nothing behind the last needed field: "d12,7" reads as
    // frame 12.
    while (fields.size() < count) {
        size_t comma = rest.find(',', start);
        // After a trailing comma start equals the length, which substr allows. The empty piece is
        // then refused by readNumber, so "s5," makes no event.
        std::string_view piece =
            rest.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        auto number = readNumber(piece);
        if (!number) return std::nullopt;
        fields.push_back(*number);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (fields.size() < count) return std::nullopt;
    return fields;
}

} // namespace

std::unique_ptr<ReplayEvent> ReplayEvent::CreateFromString(std::string_view text) {
    if (text.empty()) return nullptr;
    const char letter = text.front();
    const std::string_view rest = text.substr(1);
    // An unknown letter also gets 1 here, but the next line refuses it before count is used.
    const size_t count = letter == 's' ? 2 : (letter == 'i' || letter == 'u') ? 3 : 1;
    if (letter != 's' && letter != 'd' && letter != 'i' && letter != 'u' && letter != 'e') return nullptr;
    auto fields = readFields(rest, count);
    if (!fields) return nullptr;
    const auto& f = *fields;
    switch (letter) {
    case 's':
        return std::make_unique<RE_NodeSelected>(f[0], f[1]);
    case 'd':
        return std::make_unique<RE_NodeDeselected>(f[0]);
    case 'i':
        return std::make_unique<RE_ProgramInstalled>(f[0], f[1], f[2]);
    case 'u':
        return std::make_unique<RE_ProgramUninstalled>(f[0], f[1], f[2]);
    // Only 'e' can arrive here, since other letters have a case above or were refused before the
    // switch.
    default:
        return std::make_unique<RE_Ended>(f[0]);
    }
}

std::string RE_NodeSelected::ToString() const {
    return "s" + std::to_string(frame) + "," + std::to_string(nodeId);
}
void RE_NodeSelected::Execute() {
    NetFightControls::ReplayPlayback_NodeSelected(nodeId);
}

std::string RE_NodeDeselected::ToString() const {
    return "d" + std::to_string(frame);
}
void RE_NodeDeselected::Execute() {
    NetFightControls::ReplayPlayback_NodeDeselected();
}

std::string RE_ProgramInstalled::ToString() const {
    return "i" + std::to_string(frame) + "," + std::to_string(nodeId) + "," + std::to_string(programId);
}
void RE_ProgramInstalled::Execute() {
    NetFightControls::ReplayPlayback_ProgramInstalled(nodeId, programId);
}

std::string RE_ProgramUninstalled::ToString() const {
    return "u" + std::to_string(frame) + "," + std::to_string(nodeId) + "," + std::to_string(slotId);
}
void RE_ProgramUninstalled::Execute() {
    NetFightControls::ReplayPlayback_ProgramUninstalled(nodeId, slotId);
}

std::string RE_Ended::ToString() const {
    return "e" + std::to_string(frame);
}
void RE_Ended::Execute() {
    NetFightControls::ReplayPlayback_Ended();
}

} // namespace zq
