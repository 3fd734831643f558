/*
 * Decodes, checks and repairs UTF-8, and uses ICU for case mapping, character classes and text
 * boundaries. next() is the one decoder: the other functions that read UTF-8 go through it, so
 * they agree on what a broken byte becomes, and append() is its counterpart for writing. ICU's
 * case and boundary calls work on UTF-16, so texts are converted first. For boundaries, a table
 * with one entry per unit leads from ICU's offsets back to positions in the caller's text.
 */
#include "platform/text/Unicode.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <memory>

namespace zq::Unicode {
namespace {

// UTF-16 of a text with, for every unit, the byte offset in the source where its character starts.
struct Utf16 {
    std::u16string units;
    std::vector<size_t> sourceOffset; // one per unit, plus the end
};

// Above 0xFFFF a character takes two units: U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D
// give 0xD83D and lower ten bits 0x200 give 0xDE00. The character must not exceed 0x10FFFF.
void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

Utf16 toUtf16(std::string_view utf8) {
    Utf16 r;
    r.units.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        size_t start = pos;
        char32_t c = next(utf8, pos);
        size_t before = r.units.size();
        appendUtf16(r.units, c);
        // Both units of a pair get the same start. An "a" followed by a four-byte character gives
        // the offsets 0, 1, 1 and, with the end, 5.
        r.sourceOffset.insert(r.sourceOffset.end(), r.units.size() - before, start);
    }
    r.sourceOffset.push_back(utf8.size());
    return r;
}

// Joins a high unit with the low one after it: 0xD83D, 0xDE00 gives 0x10000 + 0xF400 + 0x200 =
// 0x1F600. A surrogate without its partner becomes U+FFFD.
std::string fromUtf16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = replacementCharacter;
        append(out, c);
    }
    return out;
}

using CaseMap = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

// Mapping can lengthen a text: nine "ß" in upper case need 18 units, but the first buffer has 9 +
// 8 = 17. ICU then reports the length it needs and the second call gets exactly that. The empty
// locale name is ICU's root locale, so the result does not depend on the system's language.
std::string mapCase(std::string_view utf8, CaseMap map) {
    std::u16string src = toUtf16(utf8).units;
    std::u16string dst(src.size() + 8, u'\0');
    UErrorCode err = U_ZERO_ERROR;
    int32_t n = map(reinterpret_cast<UChar*>(dst.data()), static_cast<int32_t>(dst.size()),
                    reinterpret_cast<const UChar*>(src.data()), static_cast<int32_t>(src.size()), "", &err);
    if (err == U_BUFFER_OVERFLOW_ERROR) {
        dst.assign(static_cast<size_t>(n), u'\0');
        err = U_ZERO_ERROR;
        n = map(reinterpret_cast<UChar*>(dst.data()), n, reinterpret_cast<const UChar*>(src.data()),
                static_cast<int32_t>(src.size()), "", &err);
    }
    // On any other failure the text comes back in its old case, with broken bytes replaced.
    if (U_FAILURE(err)) return repairUtf8(utf8);
    dst.resize(static_cast<size_t>(n));
    return fromUtf16(dst);
}

// Runs an ICU break iterator over UTF-16 and returns its boundaries as unit offsets. Making an iterator is costly,
// so each thread keeps one of each kind.
std::vector<int32_t> boundaries(const std::u16string& units, bool lines) {
    thread_local std::unique_ptr<icu::BreakIterator> lineIt, wordIt;
    auto& it = lines ? lineIt : wordIt;
    if (!it) {
        UErrorCode err = U_ZERO_ERROR;
        it.reset(lines ? icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), err)
                       : icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), err));
        // Left null, so this call returns no boundaries and the next one tries again.
        if (U_FAILURE(err)) it.reset();
    }
    std::vector<int32_t> out;
    if (!it) return out;
    // This constructor does not copy: the string refers to the caller's units, which must stay
    // unchanged during the loop.
    icu::UnicodeString text(false, reinterpret_cast<const UChar*>(units.data()), static_cast<int32_t>(units.size()));
    it->setText(text);
    // The first boundary is 0 and the last is the length of the text; an empty text gives just 0.
    for (int32_t b = it->first(); b != icu::BreakIterator::DONE; b = it->next())
        out.push_back(b);
    static const icu::UnicodeString nothing;
    it->setText(nothing); // the iterator must not keep pointing into `units`
    return out;
}

} // namespace

std::string toUpper(std::string_view utf8) {
    return mapCase(utf8, u_strToUpper);
}
std::string toLower(std::string_view utf8) {
    return mapCase(utf8, u_strToLower);
}

bool isLetter(char32_t c) {
    return u_isalpha(static_cast<UChar32>(c));
}
// Decimal digits of any script, but not signs such as "²" or "½", which isNumber() takes.
bool isDigit(char32_t c) {
    return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
}
bool isNumber(char32_t c) {
    auto t = u_charType(static_cast<UChar32>(c));
    return t == U_DECIMAL_DIGIT_NUMBER || t == U_LETTER_NUMBER || t == U_OTHER_NUMBER;
}
bool isWhitespace(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

// A broken byte counts as one unit, since it decodes to U+FFFD.
size_t utf16Length(std::string_view utf8) {
    size_t n = 0;
    for (size_t pos = 0; pos < utf8.size();)
        n += next(utf8, pos) >= 0x10000 ? 2 : 1;
    return n;
}

// Broken bytes are not dropped: they decode to U+FFFD, which lies inside the range and is written
// out.
std::string removeOutsideBmp(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t c = next(utf8, pos);
        if (c < 0x10000) append(out, c);
    }
    return out;
}

// Decodes the character at pos and moves pos past it; pos must be below the size. A failure moves
// on by exactly one byte, so callers' loops end and a good character right after a broken one is
// still found. The bytes E2 82 AC start with 2, become 0x82 and then 0x20AC, the euro sign.
char32_t next(std::string_view s, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int length;
    char32_t c;
    char32_t minimum;
    // C0 and C1 could only begin overlong forms, and bytes from F5 up only values past 0x10FFFF,
    // so they are refused with the stray continuation bytes.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, c = b0 & 0x1F, minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3, c = b0 & 0x0F, minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, c = b0 & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return replacementCharacter;
    }
    // A sequence cut off by the end is given up byte by byte: E2 82 at the end gives two U+FFFD.
    if (pos + static_cast<size_t>(length) > s.size()) {
        ++pos;
        return replacementCharacter;
    }
    for (int i = 1; i < length; ++i) {
        unsigned char b = byte(pos + static_cast<size_t>(i));
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return replacementCharacter;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Well-formed bits can still be no character: E0 80 80 is an overlong 0, ED A0 80 is the
    // surrogate 0xD800, and F4 90 80 80 is 0x110000.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
        ++pos;
        return replacementCharacter;
    }
    pos += static_cast<size_t>(length);
    return c;
}

bool isValidUtf8(std::string_view bytes) {
    for (size_t pos = 0; pos < bytes.size();) {
        // A correctly encoded U+FFFD is valid, and next() returns the same value for it as for a
        // failure, so the source bytes decide.
        size_t start = pos;
        if (next(bytes, pos) == replacementCharacter && bytes.substr(start, 3) != std::string_view("\xEF\xBF\xBD", 3))
            return false;
    }
    return true;
}

// A valid text comes back unchanged. Otherwise each refused byte becomes the three bytes of
// U+FFFD, so the result can be longer than the input.
std::string repairUtf8(std::string_view bytes) {
    if (isValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + 8);
    for (size_t pos = 0; pos < bytes.size();)
        append(out, next(bytes, pos));
    return out;
}

std::u32string decode(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();)
        out.push_back(next(utf8, pos));
    return out;
}

// Values that UTF-8 cannot hold become U+FFFD first, so what is added is valid. U+00E9 takes two
// bytes: 0xC0 | 3 is C3 and 0x80 | 0x29 is A9.
void append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) c = replacementCharacter;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        append(out, c);
    return out;
}

// Byte offsets where a line may or must end, without telling which. The start is left out and the
// end is included: "ab cd" gives 3 and 5. An empty text gives none, as does a failure to make the
// iterator.
std::vector<size_t> lineBreaks(std::string_view utf8) {
    Utf16 u = toUtf16(utf8);
    std::vector<size_t> out;
    for (int32_t b : boundaries(u.units, true))
        if (b > 0) out.push_back(u.sourceOffset[static_cast<size_t>(b)]);
    return out;
}

// The same in code point indices, for text already decoded. A character that takes two units fills
// two entries of the index, so U+1F600 followed by "a" gives 0, 0, 1 and the end 2.
std::vector<size_t> lineBreaks(std::u32string_view text) {
    std::u16string units;
    std::vector<size_t> index; // code point index per unit, plus the end
    units.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        size_t before = units.size();
        // Values past 0x10FFFF would overflow the surrogate arithmetic, so they are replaced
        // first; the count of characters stays the same.
        appendUtf16(units, text[i] > 0x10FFFF ? replacementCharacter : text[i]);
        index.insert(index.end(), units.size() - before, i);
    }
    index.push_back(text.size());
    std::vector<size_t> out;
    for (int32_t b : boundaries(units, true))
        if (b > 0) out.push_back(index[static_cast<size_t>(b)]);
    return out;
}

// Unlike lineBreaks(), this keeps the start: "ab cd" gives 0, 2, 3, 5.
std::vector<size_t> wordBoundaries(std::string_view utf8) {
    Utf16 u = toUtf16(utf8);
    std::vector<size_t> out;
    for (int32_t b : boundaries(u.units, false))
        out.push_back(u.sourceOffset[static_cast<size_t>(b)]);
    // Without an iterator the list is empty, so the end is added here and callers get at least one
    // entry.
    if (out.empty() || out.back() != utf8.size()) out.push_back(utf8.size());
    return out;
}

} // namespace zq::Unicode
