#pragma once
// The one reader for delimited text (server replies, stored tables, replays, links). Empty fields are kept
// ("a,,b" has three fields, "" has one), every access is checked, and numbers are read the same way in every
// locale: optional spaces, an optional sign, digits, and for decimals "." and an exponent.
// Bad input throws ParseError with what was wrong and where, never reads out of range.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zq {

class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Delimited {
std::vector<std::string> split(std::string_view text, char delimiter);
// Views into `text`, which must outlive them.
std::vector<std::string_view> splitViews(std::string_view text, char delimiter);

std::optional<int> parseInt(std::string_view text);
std::optional<int64_t> parseLong(std::string_view text);
// Finite values only.
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);
// "1", "0", "true", "false" in any case.
std::optional<bool> parseBool(std::string_view text);

// Writes a number as the readers above read it back, whatever the locale ("0.25", "-3", "1e+20").
std::string formatFloat(float value);
std::string formatDouble(double value);
} // namespace Delimited

// A text split at one delimiter; it keeps its own copy, so it may outlive what it was made from.
class DelimitedText {
public:
    DelimitedText() = default;
    // `what` names the text in error messages ("login reply", "level record").
    DelimitedText(std::string_view text, char delimiter, std::string what = {});

    size_t size() const { return spans_.size(); }
    bool has(size_t index) const { return index < spans_.size(); }
    const std::string& source() const { return text_; }

    std::string_view view(size_t index) const;
    std::string operator[](size_t index) const { return std::string(view(index)); }
    std::string text(size_t index) const { return std::string(view(index)); }
    int toInt(size_t index) const;
    int64_t toLong(size_t index) const;
    float toFloat(size_t index) const;
    double toDouble(size_t index) const;
    bool toBool(size_t index) const;

    // The value, or the fallback when the field is missing or malformed.
    std::string textOr(size_t index, std::string_view fallback) const;
    int intOr(size_t index, int fallback) const;
    int64_t longOr(size_t index, int64_t fallback) const;
    float floatOr(size_t index, float fallback) const;

    std::vector<std::string> all() const;

private:
    [[noreturn]] void fail(size_t index, std::string_view expected) const;

    std::string text_;
    std::vector<std::pair<size_t, size_t>> spans_; // offset and length of each field
    std::string what_;
};

} // namespace zq
