/*
 * Turns a raw address and form body into a Request whose fields the lookups then read. parse
 * accepts the fixed script path alone, takes the first query pair as the command and the remaining
 * pairs as parameters, and throws CommandError at the first thing out of place. The lookups scan
 * the stored pairs in order, and the number readers build on text, so a missing parameter and a
 * badly formed number both end in CommandError.
 */
#include "server/Request.h"

#include <cctype>
#include <iterator>
#include <string_view>
#include <unordered_set>

#include "core/util/DelimitedText.h"
#include "platform/net/Encoding.h"
#include "server/ErrorKind.h"

namespace zq::server {

namespace {
constexpr std::string_view scriptPath = "/req.php";

std::vector<std::pair<std::string, std::string>> splitPairs(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> out;
    if (text.empty()) return out;
    for (std::string_view part : Delimited::splitViews(text, '&')) {
        size_t eq = part.find('=');
        // Without "=" the whole part becomes the key with an empty value; otherwise the first "="
        // splits it, so "k=a=b" gives "k" and "a=b". Keys stay as sent, and only values are
        // unescaped.
        std::string key(part.substr(0, eq));
        std::string value = eq == std::string_view::npos ? "" : Encoding::urlUnescape(part.substr(eq + 1));
        out.emplace_back(std::move(key), std::move(value));
    }
    return out;
}

[[noreturn]] void malformed(const std::string& why) {
    throw CommandError(ErrorKind::Unknown, "malformed request: " + why);
}
} // namespace

Request Request::parse(const std::string& pathAndQuery, const std::string& formBody) {
    Request r;
    r.pathAndQuery_ = pathAndQuery;
    size_t q = pathAndQuery.find('?');
    if (q == std::string::npos || std::string_view(pathAndQuery).substr(0, q) != scriptPath) malformed("unknown path");
    auto pairs = splitPairs(std::string_view(pathAndQuery).substr(q + 1));
    if (pairs.empty() || pairs.front().first.empty()) malformed("no command");
    r.command_ = pairs.front().first;
    for (char c : r.command_)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) malformed("bad command name");
    // Each name once, checked in one pass however many parameters a request holds.
    std::unordered_set<std::string_view> names;
    // The set holds views into the keys of pairs, so pairs must not change or be moved from until
    // the loop is done.
    names.reserve(pairs.size());
    // Starts past the command's own pair, whose value is dropped: "/req.php?sample=1" leaves the
    // command "sample" and no parameters.
    for (size_t i = 1; i < pairs.size(); ++i) {
        const std::string& key = pairs[i].first;
        if (key.empty()) malformed("empty parameter name");
        if (!names.insert(key).second) malformed("parameter " + key + " given twice");
    }
    r.params_.assign(std::make_move_iterator(pairs.begin() + 1), std::make_move_iterator(pairs.end()));
    r.form_ = splitPairs(formBody);
    return r;
}

bool Request::has(const std::string& key) const {
    for (const auto& [k, v] : params_)
        if (k == key) return true;
    return false;
}

// The reference points into this Request and lasts no longer than it does.
const std::string& Request::text(const std::string& key) const {
    for (const auto& [k, v] : params_)
        if (k == key) return v;
    throw CommandError(ErrorKind::Unknown, "missing parameter " + key);
}

std::string Request::textOr(const std::string& key, const std::string& fallback) const {
    return has(key) ? text(key) : fallback;
}

int64_t Request::integer(const std::string& key) const {
    const std::string& s = text(key);
    auto value = Delimited::parseLong(s);
    if (!value) throw CommandError(ErrorKind::Unknown, "parameter " + key + " is not a whole number");
    return *value;
}

int Request::integer32(const std::string& key) const {
    auto value = Delimited::parseInt(text(key));
    if (!value) throw CommandError(ErrorKind::Unknown, "parameter " + key + " is not a whole number");
    return *value;
}

// Repeated form fields are not refused as parameters are; the first one wins.
std::optional<std::string> Request::formField(const std::string& key) const {
    for (const auto& [k, v] : form_)
        if (k == key) return v;
    return std::nullopt;
}

} // namespace zq::server
