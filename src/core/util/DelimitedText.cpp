/*
 * Splits text at a single character and turns the fields into numbers and truth values. The number
 * readers share one template that trims the field, demands that all of it is used and returns an
 * empty optional on bad input. The class finds the offset and length of each field once, when it
 * is made, and cuts views from its own copy of the text on demand. Its strict readers hand such a
 * view to the free parsers and throw through fail, while the variants with a fallback return that
 * instead.
 */
#include "core/util/DelimitedText.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace zq {

namespace {

// Shown in errors; outside text may be long.
constexpr size_t maxQuotedLength = 32;

// Moves the ends of the view inward without copying, so the result points into the caller's text.
// Just these four characters count as space, whatever the locale.
std::string_view trim(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Accepts a field only when the whole of it is one number: " +12 " gives 12, while "12a", "1 2"
// and "" give nothing.
template <class T> std::optional<T> parseNumber(std::string_view text) {
    std::string_view s = trim(text);
    // std::from_chars takes a minus but no plus, so the plus is removed here. Without the check
    // after it, "+-5" would be read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '+' || s.front() == '-')) return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    T value{};
    const char* end = s.data() + s.size();
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = std::from_chars(s.data(), end, value, std::chars_format::general);
    else
        r = std::from_chars(s.data(), end, value);
    // A number out of range sets ec, as "3000000000" does for int; trailing characters leave ptr
    // short of the end.
    if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // std::from_chars also reads "inf" and "nan", which are turned down here.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// The cut counts bytes: a field of 40 is shown as its first 32 followed by three dots.
std::string quoted(std::string_view s) {
    if (s.size() <= maxQuotedLength) return fmt::format("\"{}\"", s);
    return fmt::format("\"{}...\"", s.substr(0, maxQuotedLength));
}

} // namespace

namespace Delimited {

std::vector<std::string_view> splitViews(std::string_view text, char delimiter) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(delimiter, start);
        if (at == std::string_view::npos) {
            // The rest after the last delimiter is a field too, even when empty: for "a," start is
            // 2, the size of the text, and substr gives "". So the result has at least one
            // element.
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<std::string> split(std::string_view text, char delimiter) {
    std::vector<std::string> out;
    for (std::string_view v : splitViews(text, delimiter))
        out.emplace_back(v);
    return out;
}

std::optional<int> parseInt(std::string_view text) {
    return parseNumber<int>(text);
}
std::optional<int64_t> parseLong(std::string_view text) {
    return parseNumber<int64_t>(text);
}
std::optional<float> parseFloat(std::string_view text) {
    return parseNumber<float>(text);
}
std::optional<double> parseDouble(std::string_view text) {
    return parseNumber<double>(text);
}

std::optional<bool> parseBool(std::string_view text) {
    std::string s(trim(text));
    // std::tolower is defined for unsigned char values, so a negative char must be cast first.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "1" || s == "true") return true;
    if (s == "0" || s == "false") return false;
    return std::nullopt;
}

std::string formatFloat(float value) {
    char buffer[32];
    // Without a precision, std::to_chars writes the shortest text that reads back to the same
    // value. The longest double takes 24 characters, so the buffer is large enough and the error
    // code needs no check.
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

std::string formatDouble(double value) {
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

} // namespace Delimited

// Stores offsets, not views, because views into text_ could dangle once the object is copied or
// moved. A text of "" gives one empty field, whereas a default-made object has none.
DelimitedText::DelimitedText(std::string_view text, char delimiter, std::string what)
    : text_(text)
    , what_(std::move(what)) {
    size_t start = 0;
    for (;;) {
        size_t at = text_.find(delimiter, start);
        if (at == std::string::npos) {
            spans_.emplace_back(start, text_.size() - start);
            break;
        }
        spans_.emplace_back(start, at - start);
        start = at + 1;
    }
}

void DelimitedText::fail(size_t index, std::string_view expected) const {
    std::string where = what_.empty() ? std::string("text") : what_;
    // This test must come before the quoting below: view calls fail for a missing index, so
    // quoting one would recurse without end.
    if (!has(index)) throw ParseError(fmt::format("{}: field {} is missing (it has {})", where, index, spans_.size()));
    throw ParseError(fmt::format("{}: field {} is not {}: {}", where, index, expected, quoted(view(index))));
}

// The view points into text_ and must not outlive this object.
std::string_view DelimitedText::view(size_t index) const {
    if (!has(index)) fail(index, "present");
    return std::string_view(text_).substr(spans_[index].first, spans_[index].second);
}

int DelimitedText::toInt(size_t index) const {
    if (auto v = Delimited::parseInt(view(index))) return *v;
    // fail does not return, so no value is needed after it.
    fail(index, "a whole number");
}

int64_t DelimitedText::toLong(size_t index) const {
    if (auto v = Delimited::parseLong(view(index))) return *v;
    fail(index, "a whole number");
}

float DelimitedText::toFloat(size_t index) const {
    if (auto v = Delimited::parseFloat(view(index))) return *v;
    fail(index, "a number");
}

double DelimitedText::toDouble(size_t index) const {
    if (auto v = Delimited::parseDouble(view(index))) return *v;
    fail(index, "a number");
}

bool DelimitedText::toBool(size_t index) const {
    if (auto v = Delimited::parseBool(view(index))) return *v;
    fail(index, "a truth value");
}

// Here the fallback stands in for a missing field alone; an empty field gives "".
std::string DelimitedText::textOr(size_t index, std::string_view fallback) const {
    return has(index) ? text(index) : std::string(fallback);
}

int DelimitedText::intOr(size_t index, int fallback) const {
    if (!has(index)) return fallback;
    // An empty or malformed field reads as nothing and so takes the fallback as well.
    return Delimited::parseInt(view(index)).value_or(fallback);
}

int64_t DelimitedText::longOr(size_t index, int64_t fallback) const {
    if (!has(index)) return fallback;
    return Delimited::parseLong(view(index)).value_or(fallback);
}

float DelimitedText::floatOr(size_t index, float fallback) const {
    if (!has(index)) return fallback;
    return Delimited::parseFloat(view(index)).value_or(fallback);
}

std::vector<std::string> DelimitedText::all() const {
    std::vector<std::string> out;
    out.reserve(spans_.size());
    for (size_t i = 0; i < spans_.size(); ++i)
        out.push_back(text(i));
    return out;
}

} // namespace zq
