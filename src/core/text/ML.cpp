/*
 * Turns terms into text of the current language and formats numbers and times for display. Init()
 * copies the stored translations of each language into LocalisationStore once, and the look-ups
 * call it themselves. TextWith() fetches a term through GetLocalized() and fills in its arguments,
 * while SWith() does so for a text it is given. The time functions split seconds into units, and
 * TimeToShortString() adds abbreviations that are themselves translations, so a language change
 * has to run Init() again.
 */
#include "core/text/ML.h"

#include <cmath>
#include <fmt/format.h>
#include <regex>

#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/util/DelimitedText.h"
#include "platform/core/Log.h"
#include "platform/storage/LocalisationStore.h"

namespace zq::ML {

namespace {

bool inited = false;
// Used until Init() replaces them; the order is the one of TimeUnits and of the terms below.
std::array<std::string, numTimeUnits> timeIntervalsStr = {"d", "h", "m", "s"};
constexpr const char* timeAbbreviationTerms[numTimeUnits] = {"time_abbrevation_days", "time_abbrevation_hours",
                                                             "time_abbrevation_minutes", "time_abbrevation_seconds"};
// Terms whose translation may be empty without that being an error.
constexpr std::string_view quietlyEmptySuffixes[] = {"reactionMessage", "chatMessage", "messageBoxMessage",
                                                     "country_-1"};
constexpr std::string_view fullWidthPercent = "\xEF\xBC\x85"; // U+FF05

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    // The search goes on behind the inserted text, so a replacement that contains the placeholder
    // cannot loop for ever.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// Placeholders count from 1, so args[0] replaces %1%. The full-width percent sign is accepted as
// well, for translations typed with it.
void substitute(std::string& s, const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string n = std::to_string(i + 1);
        replaceAll(s, "%" + n + "%", args[i]);
        replaceAll(s, std::string(fullWidthPercent) + n + std::string(fullWidthPercent), args[i]);
    }
}

std::string grouped(int64_t value) {
    // Adding 1 before the negation keeps the lowest int64_t from overflowing; -5 becomes 4 and
    // then 5.
    std::string digits = std::to_string(value < 0 ? -(value + 1) + uint64_t(1) : uint64_t(value));
    std::string out;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        // Built from the last digit backwards with a space before each further group of three:
        // 1234567 gives "1 234 567".
        if (count && count % 3 == 0) out.insert(out.begin(), ' ');
        out.insert(out.begin(), *it);
        ++count;
    }
    return value < 0 ? "-" + out : out;
}

} // namespace

// A number may stand under several languages, as 149 does under german, swiss and french, so a
// search must not stop at the first match if it wants them all.
const std::vector<std::pair<std::string, std::vector<int>>>& languagesForCountries() {
    static const std::vector<std::pair<std::string, std::vector<int>>> table = {
        {"english", {-1}},
        {"czech", {46, 139}},
        {"german", {10, 64, 149}},
        {"swiss", {149}},
        {"danish", {47}},
        {"spanish", {7, 19, 35, 37, 41, 44, 49, 50, 52, 53, 69, 73, 106, 116, 123, 125, 126, 130, 144, 164, 166}},
        {"finnish", {58}},
        {"french", {15, 31, 39, 40, 59, 60, 61, 72, 97, 117, 149}},
        {"hindi", {76}},
        {"hungarian", {74}},
        {"italian", {82}},
        {"dutch", {15, 114}},
        {"norwegian", {120}},
        {"polish", {128}},
        {"portuguese", {5, 22, 129, 28, 110}},
        {"swedish", {148}},
        {"turkish", {157}},
    };
    return table;
}

void Init() {
    if (inited) return;
    for (const std::string& name : LocalisationStore::languageNames()) {
        std::string code = LocalisationStore::languageCode(name);
        int index = LocalisationStore::languageIndex(code);
        // While Persistence is closed there is no stored text, yet Init() still counts as done;
        // translations stored later need ForceReinit().
        std::string text = Persistence::IsOpen() ? Persistence::GetLanguage(code).value_or("") : "";
        if (text.empty()) continue;
        for (std::string_view record : Delimited::splitViews(text, ';')) {
            if (record.empty() || record.find(',') == std::string_view::npos) continue;
            Log::debug("TermTransl: >{}<{}", record, record.size());
            DelimitedText fields(record, ',');
            // Replaced only after the split, so that a delimiter put back into a text cannot
            // divide the record.
            std::string term = NetRequest::ReplaceSpecialDelims(fields.text(0));
            std::string translation = NetRequest::ReplaceSpecialDelims(fields.text(1));
            if (!LocalisationStore::hasTerm(term)) LocalisationStore::addTerm(term);
            LocalisationStore::setTranslation(term, index, translation);
        }
    }
    // Set first, so that the look-ups below do not start this again.
    inited = true;
    for (int i = 0; i < numTimeUnits; ++i)
        timeIntervalsStr[static_cast<size_t>(i)] = Text(timeAbbreviationTerms[i]);
}

// Stored translations overwrite those in LocalisationStore; terms no longer in the stored text are
// not removed.
void ForceReinit() {
    inited = false;
    Init();
}

std::string ArgumentText(std::string_view s) {
    return std::string(s);
}
std::string ArgumentText(const std::string& s) {
    return s;
}
std::string ArgumentText(const char* s) {
    return s ? s : "";
}
std::string ArgumentText(int64_t v) {
    return std::to_string(v);
}
std::string ArgumentText(double v) {
    return Delimited::formatDouble(v);
}

std::string TextWith(std::string_view term, const std::vector<std::string>& args) {
    Init();
    std::string s = GetLocalized(term, false);
    substitute(s, args);
    // Comes after the arguments, so a %n% inside an argument turns into a line break too.
    replaceAll(s, "%n%", "\n");
    return s;
}

std::string SWith(std::string_view text, const std::vector<std::string>& args) {
    std::string s(text);
    substitute(s, args);
    // Unlike TextWith(), this also takes the white space around the mark: "a %n% b" becomes two
    // lines without stray blanks. The pattern is compiled once.
    static const std::regex lineBreak(R"(\s*%n%\s*)");
    return std::regex_replace(s, lineBreak, "\n");
}

// A missing translation and an empty one both give "", and an error is logged unless the term ends
// in one of the quiet suffixes.
std::string GetLocalized(std::string_view term, bool FixForRTL) {
    Init();
    std::string t = LocalisationStore::translation(std::string(term), FixForRTL).value_or("");
    if (t.empty()) {
        bool quiet = false;
        for (std::string_view suffix : quietlyEmptySuffixes)
            quiet = quiet || term.ends_with(suffix);
        if (!quiet) Log::error("LOCALIZATION ERROR - Term invalid!!! -> {}", term);
    }
    return t;
}

std::string GetLocalizedTutorialMessage(std::string_view term, bool FixForRTL) {
    Init();
    return GetLocalized(term, FixForRTL);
}

// Asks without logging, so callers can test a term before they fetch it.
bool HasLocalizedTerm(std::string_view term) {
    Init();
    return LocalisationStore::translation(std::string(term)).has_value();
}

// The language is switched first, so that the abbreviations ForceReinit() reads again come out in
// the new one.
void SetLanguage(const std::string& languageName, const std::string& languageCode) {
    LocalisationStore::setCurrentLanguage(languageName, languageCode);
    Log::info("Lang: {} - {}", languageCode, Text("languageName"));
    ForceReinit();
}

std::string ToString(int value) {
    return grouped(value);
}
std::string ToString(int64_t value) {
    return grouped(value);
}

std::string ToStringF(float value) {
    // The general form with at most 7 significant digits, "." as the decimal point.
    if (value == 0) return "0";
    // The exponent form appears when 7 digits do not reach the point, or below 0.0001: 12345678
    // gives 1.234568E+07.
    std::string s = fmt::format("{:.7G}", value);
    if (s.find('E') != std::string::npos) {
        // Mantissa digits trimmed, exponent with a sign and two digits at least, as the general form writes it.
        size_t e = s.find('E');
        std::string mantissa = s.substr(0, e);
        if (mantissa.find('.') != std::string::npos) {
            while (mantissa.back() == '0')
                mantissa.pop_back();
            if (mantissa.back() == '.') mantissa.pop_back();
        }
        int exponent = Delimited::parseInt(s.substr(e + 1)).value_or(0);
        return fmt::format("{}E{}{:02}", mantissa, exponent < 0 ? '-' : '+', std::abs(exponent));
    }
    // Zeros are trimmed only behind a point, so 1200 keeps its own.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

void CalculateRemainingTimeArray(float remainingTime, TimeUnits& units) {
    // Rounded up, so that a countdown with 0.2 seconds left still shows 1 and reaches 0 only when
    // the time is over. 3661.2 becomes 3662, which is 0 days, 1 hour, 1 minute and 2 seconds.
    double c = std::ceil(static_cast<double>(remainingTime));
    // The conversion of a double outside the int64_t range is undefined, hence the clamp; infinity
    // and NaN count as 0.
    int64_t s = std::isfinite(c) ? static_cast<int64_t>(std::clamp(c, -1e15, 1e15)) : 0;
    const auto [day, hour, minute, second] = timeIntervalsSecs;
    units[0] = static_cast<int>(s / day);
    units[1] = static_cast<int>((s % day) / hour);
    units[2] = static_cast<int>((s % hour) / minute);
    units[3] = static_cast<int>((s % minute) / second);
}

// True only when a shown unit differs, so a caller that runs each frame can skip redrawing within
// the same second.
bool UpdateRemainingTimeArray(float remainingTime, TimeUnits& units) {
    TimeUnits fresh;
    CalculateRemainingTimeArray(remainingTime, fresh);
    bool changed = false;
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] != fresh[i]) {
            units[i] = fresh[i];
            changed = true;
        }
    }
    return changed;
}

std::string RemainingTimeArrayToString(const TimeUnits* units) {
    if (!units) return "--:--:--:--";
    return fmt::format("{:02}:{:02}:{:02}:{:02}", (*units)[0], (*units)[1], (*units)[2], (*units)[3]);
}

// Shows the largest unit above 0 and the one right after it, if that is above 0 too: 3662 seconds
// give "1h1m" with the default abbreviations, 3602 only "1h". Zero or negative time gives "".
std::string TimeToShortString(float secs) {
    Init();
    TimeUnits units;
    CalculateRemainingTimeArray(secs, units);
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i] <= 0) continue;
        std::string s = std::to_string(units[i]) + timeIntervalsStr[i];
        if (i + 1 < units.size() && units[i + 1] > 0) s += std::to_string(units[i + 1]) + timeIntervalsStr[i + 1];
        return s;
    }
    return "";
}

// Cuts fractions off where the countdown functions round up: 59.9 gives "0:59", or "00:59" with
// two positions. Minutes do not carry into hours, so 3661 gives "61:01".
std::string TimeToMinsAndSecsFloor(float secs, bool forceTwoPositions) {
    auto s = static_cast<int64_t>(std::isfinite(secs) ? std::trunc(secs) : 0);
    int64_t minutes = s / 60;
    int64_t seconds = s % 60;
    return forceTwoPositions ? fmt::format("{:02}:{:02}", minutes, seconds) : fmt::format("{}:{:02}", minutes, seconds);
}

} // namespace zq::ML
