/*
 * Searches a text for listed words and for domain names, and returns the matches or masks them.
 * load() cuts every list line into folded words with the same tokenize() that later cuts the
 * player's text, so both sides are compared in one form. findAll() and maskAll() share matches(),
 * which gathers byte spans from the two searches and reduces them to sorted spans that do not
 * overlap. The lists live in one static table that load() replaces as a whole; before the first
 * load only domain names can be found.
 */
#include "platform/text/BadWordFilter.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/device/Files.h"

namespace zq {
namespace {

// Generic top-level domains that spam uses; every two-letter label (the country domains) counts as well.
const std::set<std::string> kGenericDomains = {
    "app",   "art",  "biz",  "blog",  "cash",  "chat",   "click", "club", "com", "dev",     "fun",    "game",
    "games", "gift", "info", "link",  "live",  "mobi",   "money", "name", "net", "news",    "online", "org",
    "pro",   "shop", "site", "space", "store", "stream", "tech",  "top",  "vip", "website", "win",    "xyz",
};

// The offsets refer to the original text and not to the folded word, whose length may differ, so a
// match can be cut out of the text as it was typed.
struct Token {
    size_t begin = 0, end = 0; // bytes of the text
    std::string folded;
};

enum class CharKind { Separator, Word, Symbol };

CharKind kindOf(UChar32 c) {
    if (c < 0) return CharKind::Separator; // broken UTF-8
    // Combining marks count as word characters, so an accent written as its own code point does
    // not split a word.
    if (u_isalnum(c) || (U_GET_GC_MASK(c) & U_GC_M_MASK)) return CharKind::Word;
    if (u_charType(c) == U_OTHER_SYMBOL) return CharKind::Symbol;
    return CharKind::Separator;
}

// Full case folding, so that "SCHEISSE" and "Scheiße" are one word.
std::string folded(std::string_view s) {
    std::string out;
    // Folding may change the length: "Scheiße" becomes "scheisse".
    icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())))
        .foldCase()
        .toUTF8String(out);
    return out;
}

// Calls f(begin, end, codePoint) for every code point; broken bytes come as negative code points.
template <class F> void forEachCodePoint(std::string_view s, F f) {
    int32_t i = 0, length = static_cast<int32_t>(s.size());
    while (i < length) {
        int32_t start = i;
        UChar32 c;
        // NOLINTNEXTLINE(bugprone-inc-dec-in-conditions): the decoding macro steps its index inside its own tests
        U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), i, length, c);
        // The macro has moved i past the code point, so start and i enclose its bytes.
        f(static_cast<size_t>(start), static_cast<size_t>(i), c);
    }
}

std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> tokens;
    bool inWord = false;
    forEachCodePoint(s, [&](size_t begin, size_t end, UChar32 c) {
        CharKind kind = kindOf(c);
        // Only a word character that follows another one extends a token. A symbol clears inWord,
        // so two emoji in a row give two tokens.
        if (kind == CharKind::Word && inWord) {
            tokens.back().end = end;
            return;
        }
        inWord = kind == CharKind::Word;
        if (kind != CharKind::Separator) tokens.push_back({begin, end, {}});
    });
    // Folded only now, when the end of each word is known.
    for (auto& t : tokens)
        t.folded = folded(s.substr(t.begin, t.end - t.begin));
    return tokens;
}

// One language's entries by their first word; each entry is its words.
using WordList = std::unordered_map<std::string, std::vector<std::vector<std::string>>>;

// Keyed by the language name, which is the file name without its extension.
std::map<std::string, WordList>& lists() {
    static std::map<std::string, WordList> l;
    return l;
}

using Span = std::pair<size_t, size_t>;

// Adds at most one span for each starting token, the longest entry that matches there in any of
// the chosen languages. Spans from different starting tokens may overlap; matches() sorts that
// out.
void findBadWords(const std::vector<Token>& tokens, const std::vector<std::string>& languages,
                  std::vector<Span>& spans) {
    std::vector<const WordList*> chosen;
    for (const auto& name : languages) {
        auto it = lists().find(name);
        // A language without a list is passed over. The pointers stay valid because nothing
        // changes the table during a search.
        if (it != lists().end()) chosen.push_back(&it->second);
    }
    for (size_t i = 0; i < tokens.size(); ++i) {
        size_t best = 0;
        for (const WordList* list : chosen) {
            auto it = list->find(tokens[i].folded);
            if (it == list->end()) continue;
            for (const auto& entry : it->second) {
                // Skips entries that cannot beat the best so far, and those with more words than
                // are left, which keeps tokens[i + k] in range. With 5 tokens and i = 3, an entry
                // of 3 words is skipped.
                if (entry.size() <= best || entry.size() > tokens.size() - i) continue;
                bool same = true;
                // Starts at 1 because the lookup has already matched the first word.
                for (size_t k = 1; k < entry.size() && same; ++k)
                    same = tokens[i + k].folded == entry[k];
                if (same) best = entry.size();
            }
        }
        if (best > 0) spans.emplace_back(tokens[i].begin, tokens[i + best - 1].end);
    }
}

// Expects a candidate already trimmed by findDomains(). "free-gold.io" passes by its two-letter
// ending and "my.shop" by the list, while "1.50" fails because its last label is not made of
// letters.
bool isDomain(std::string_view candidate) {
    std::vector<std::string_view> labels;
    size_t start = 0;
    // The test is <= so that an empty candidate, or one ending in a dot, yields an empty last
    // label and is refused.
    while (start <= candidate.size()) {
        size_t dot = std::min(candidate.find('.', start), candidate.size());
        std::string_view label = candidate.substr(start, dot - start);
        if (label.empty() || label.front() == '-' || label.back() == '-') return false;
        labels.push_back(label);
        start = dot + 1;
    }
    if (labels.size() < 2) return false;
    std::string top = folded(labels.back());
    bool letters = std::all_of(top.begin(), top.end(), [](unsigned char ch) { return ch >= 'a' && ch <= 'z'; });
    return letters && (top.size() == 2 || kGenericDomains.count(top) > 0);
}

// Collects runs of word characters, dots and dashes. Any other character ends a run, which is then
// trimmed and tested as one candidate.
void findDomains(std::string_view s, std::vector<Span>& spans) {
    size_t runBegin = 0, runEnd = 0;
    bool inRun = false;
    auto close = [&] {
        if (!inRun) return;
        inRun = false;
        // A sentence's full stop or a dash around a name is not part of it.
        while (runBegin < runEnd && (s[runBegin] == '.' || s[runBegin] == '-'))
            ++runBegin;
        while (runEnd > runBegin && (s[runEnd - 1] == '.' || s[runEnd - 1] == '-'))
            --runEnd;
        if (isDomain(s.substr(runBegin, runEnd - runBegin))) spans.emplace_back(runBegin, runEnd);
    };
    forEachCodePoint(s, [&](size_t begin, size_t end, UChar32 c) {
        bool part = c == '.' || c == '-' || kindOf(c) == CharKind::Word;
        if (!part) {
            close();
            return;
        }
        if (!inRun) {
            inRun = true;
            runBegin = begin;
        }
        runEnd = end;
    });
    // A run that reaches the end of the text has no later character to close it.
    close();
}

std::vector<Span> matches(std::string_view text, const std::vector<std::string>& languages, unsigned sets) {
    std::vector<Span> spans;
    if (sets & BadWordFilter::BadWords) findBadWords(tokenize(text), languages, spans);
    if (sets & BadWordFilter::DomainNames) findDomains(text, spans);
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        // For equal starts the longer span comes first, so the loop below keeps it and drops the
        // shorter one.
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    std::vector<Span> kept;
    // Spans are half-open, so one that starts exactly where the last ended is kept. Of (0,9),
    // (0,5) and (5,9) only the first remains.
    for (const auto& span : spans)
        if (kept.empty() || span.first >= kept.back().second) kept.push_back(span);
    return kept;
}

} // namespace

void BadWordFilter::load(const std::string& folder) {
    std::map<std::string, WordList> loaded;
    std::error_code ec;
    for (const auto& name : Files::list(folder)) {
        std::filesystem::path file(name);
        if (file.extension() != ".txt") continue;
        auto text = Files::read(folder + "/" + name);
        if (!text) {
            Log::error("cannot read the word list {}/{}", folder, name);
            continue;
        }
        // Created before any line is read, so an empty file still gives its language a list,
        // without entries.
        WordList& list = loaded[file.stem().string()];
        size_t start = 0;
        while (start < text->size()) {
            size_t end = text->find('\n', start);
            if (end == std::string::npos) end = text->size();
            std::vector<std::string> words;
            for (auto& token : tokenize(std::string_view(*text).substr(start, end - start)))
                words.push_back(std::move(token.folded));
            // Lines without a word, such as blank ones, add nothing. Entries with the same first
            // word share one bucket, which findBadWords() tries in full.
            if (!words.empty()) list[words.front()].push_back(std::move(words));
            start = end + 1;
        }
    }
    // Swapped in only after every file has been read, so languages whose file has gone disappear
    // as well.
    lists() = std::move(loaded);
}

std::vector<std::string> BadWordFilter::findAll(std::string_view text, const std::vector<std::string>& languages,
                                                unsigned sets) {
    std::vector<std::string> found;
    for (const auto& [begin, end] : matches(text, languages, sets))
        found.emplace_back(text.substr(begin, end - begin));
    return found;
}

// Copies the text between matches unchanged. A matched "ab, cd" becomes "*** **": the comma is
// masked too, the space stays.
std::string BadWordFilter::maskAll(std::string_view text, const std::vector<std::string>& languages, unsigned sets) {
    std::string out;
    size_t at = 0;
    for (const auto& [begin, end] : matches(text, languages, sets)) {
        out.append(text.substr(at, begin - at));
        forEachCodePoint(text.substr(begin, end - begin), [&](size_t b, size_t e, UChar32 c) {
            // The code point is tested for being negative first, so a broken byte is masked and
            // never classified. b and e count from the start of the match, hence the added begin.
            if (c >= 0 && u_isUWhiteSpace(c))
                // NOLINTNEXTLINE(clang-analyzer-core.NullDereference): the analyzer loses captured bindings
                out.append(text.substr(begin + b, e - b));
            else
                out += '*';
        });
        at = end;
    }
    out.append(text.substr(at));
    return out;
}

} // namespace zq
