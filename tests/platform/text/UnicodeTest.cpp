/*
 * Checks the Unicode helpers on short strings whose results can be worked out by hand: repair of
 * broken UTF-8, lengths, case, character classes and boundaries. Input is mostly written as
 * escaped bytes, so that the offsets and the broken sequences are exact.
 */
#include <gtest/gtest.h>

#include "platform/text/Unicode.h"

namespace zq {
namespace {

TEST(Unicode, RepairsBrokenUtf8OneReplacementPerBadByte) {
    // U+FFFD as UTF-8. It takes three bytes, so repairing can make a string longer.
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"a\xC3", "a" + r},                          // cut short at the end
        {"\xE2\x82x", r + r + "x"},                  // cut short before another character
        {"\xC0\xAF", r + r},                         // overlong
        {"\xED\xA0\x80", r + r + r},                 // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},         // beyond U+10FFFF
        {"\xF8\x88\x80\x80\x80", r + r + r + r + r}, // five-byte form
        {"\x80x", r + "x"},                          // a lone continuation byte
        {r, r},                                      // a real U+FFFD stays
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Unicode::repairUtf8(c.in), c.out) << c.in;
        // A string is valid exactly when repairing leaves it as it was, which ties the two
        // functions together.
        EXPECT_EQ(Unicode::isValidUtf8(c.in), c.in == c.out) << c.in;
        EXPECT_TRUE(Unicode::isValidUtf8(Unicode::repairUtf8(c.in)));
    }
}

TEST(Unicode, CountsUtf16UnitsAndRemovesWhatNeedsTwo) {
    // The first three characters take one unit each and the emoji a surrogate pair, so 1 + 1 + 1 +
    // 2 = 5.
    EXPECT_EQ(Unicode::utf16Length("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), 5u); // a é € and an emoji
    // A broken byte counts as the one replacement character it would become.
    EXPECT_EQ(Unicode::utf16Length("\xFF"), 1u);
    EXPECT_EQ(Unicode::removeOutsideBmp("a\xF0\x9F\x98\x80\xC3\xA9"), "a\xC3\xA9");
}

TEST(Unicode, MapsCaseWithoutLocale) {
    // The literal is split because "e" is a hex digit and would otherwise be read as part of the
    // escape before it. The sharp s turns into two letters.
    EXPECT_EQ(Unicode::toUpper("stra\xC3\x9F"
                               "e"),
              "STRASSE");
    EXPECT_EQ(Unicode::toUpper("istanbul"), "ISTANBUL");
    EXPECT_EQ(Unicode::toLower("\xC3\x84\xC3\x96\xC3\x9C"), "\xC3\xA4\xC3\xB6\xC3\xBC");
    EXPECT_EQ(Unicode::toUpper("a\xFF"), "A\xEF\xBF\xBD");
}

TEST(Unicode, ClassifiesCharacters) {
    EXPECT_TRUE(Unicode::isLetter(U'\u00E9'));
    EXPECT_TRUE(Unicode::isLetter(U'\u05D0'));
    EXPECT_FALSE(Unicode::isLetter(U'3'));
    EXPECT_TRUE(Unicode::isDigit(U'\u0663')); // Arabic-Indic three
    EXPECT_FALSE(Unicode::isDigit(U'\u00BD'));
    // One half has a numeric value but is no decimal digit, so the two tests differ on it.
    EXPECT_TRUE(Unicode::isNumber(U'\u00BD'));
    EXPECT_TRUE(Unicode::isWhitespace(U'\u3000'));
    EXPECT_TRUE(Unicode::isWhitespace(U'\t'));
    EXPECT_FALSE(Unicode::isWhitespace(U'_'));
}

TEST(Unicode, FindsLineAndWordBoundaries) {
    // A break is the offset after the space, and the end of the text counts as one.
    EXPECT_EQ(Unicode::lineBreaks("hello world"), (std::vector<size_t>{6, 11}));
    // Offsets are in bytes here: two for each accented letter, one for the "t" and one for the
    // space give 6. The UTF-32 form below counts characters.
    EXPECT_EQ(Unicode::lineBreaks("\xC3\xA9t\xC3\xA9 ok"), (std::vector<size_t>{6, 8}));
    EXPECT_EQ(Unicode::lineBreaks(std::u32string_view(U"ab cd")), (std::vector<size_t>{3, 5}));
    // Word boundaries also include the start, and lie on both sides of the space.
    EXPECT_EQ(Unicode::wordBoundaries("hi there"), (std::vector<size_t>{0, 2, 3, 8}));
    EXPECT_EQ(Unicode::wordBoundaries(""), (std::vector<size_t>{0}));
}

} // namespace
} // namespace zq
