#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/text/Markup.h"
#include "platform/text/Unicode.h"

namespace zq::text {
namespace {

int knownIcons(std::string_view code) {
    return code == "$" ? 0 : code == "BC" ? 1 : -1;
}

// The style of one character, written compactly: flags, then the colour as RRGGBBAA.
std::string describe(const StyledText& t, size_t i) {
    const SpanStyle& s = t.styles[t.style[i]];
    std::string out;
    if (s.bold) out += 'b';
    if (s.italic) out += 'i';
    if (s.underline) out += 'u';
    if (s.strike) out += 's';
    if (s.uncolored) out += 'c';
    if (s.script > 0) out += '^';
    if (s.script < 0) out += '_';
    if (s.link >= 0) out += "L" + t.links[static_cast<size_t>(s.link)];
    if (s.icon >= 0) out += "I" + std::to_string(s.icon);
    auto byte = [](float v) { return fmt::format("{:02x}", static_cast<int>(std::lround(v * 255))); };
    return out + " " + byte(s.color.r) + byte(s.color.g) + byte(s.color.b) + byte(s.color.a);
}

TEST(Markup, ReadsTagsIntoStyles) {
    struct Case {
        std::string in;
        std::string shown; // characters, icons as U+FFFC
        size_t at;         // the character whose style is checked
        std::string style;
    } cases[] = {
        {"[ff0000]red[-]x", "redx", 0, " ff0000ff"},
        {"[ff0000]red[-]x", "redx", 3, " ffffffff"},
        {"[00FF0080]a", "a", 0, " 00ff0080"},
        {"[ff0000][80]a", "a", 0, " ff000080"},        // alpha keeps the colour
        {"[ff0000][00ff00][-]a", "a", 0, " ff0000ff"}, // pops one level
        {"[-][-]a", "a", 0, " ffffffff"},              // popping past the base is harmless
        {"[b]a[/b]b", "ab", 1, " ffffffff"},
        {"[b][b]a[/b]b[/b]c", "abc", 1, "b ffffffff"}, // opens and closes are counted
        {"[/b][b]a", "a", 0, "b ffffffff"},            // a stray close does not block a later open
        {"[i][u][s]a", "a", 0, "ius ffffffff"},
        {"H[sub]2[/sub]O", "H2O", 1, "_ ffffffff"},
        {"m[sup]2", "m2", 1, "^ ffffffff"},
        {"[c][ffffff]a[/c]", "a", 0, "c ffffffff"},
        {"[url=https://x.org/a?b=1]go[/url]!", "go!", 1, "Lhttps://x.org/a?b=1 ffffffff"},
        {"[url=https://x.org]go[/url]!", "go!", 2, " ffffffff"},
        {"{$} 5", "\uFFFC 5", 0, "I0 ffffffff"},
        {"[b]{BC}", "\uFFFC", 0, "bI1 ffffffff"},
        // Shown as typed:
        {"[zz]a", "[zz]a", 4, " ffffffff"},
        {"[ff00]a", "[ff00]a", 6, " ffffffff"}, // four digits are no colour
        {"[B]a", "[B]a", 3, " ffffffff"},       // tags are lower case
        {"[b", "[b", 1, " ffffffff"},
        {"[url]x[/url]", "[url]x", 5, " ffffffff"},
        {"[url=]x", "[url=]x", 6, " ffffffff"},
        {"{X} {$", "{X} {$", 0, " ffffffff"},
        {"[[b]a", "[b]a", 3, " ffffffff"}, // escaped
        {"{{$}", "{$}", 1, " ffffffff"},
        {"a\tb\x01"
         "c\r\n",
         "a bc\n", 1, " ffffffff"}, // tabs become spaces, other controls go
        {"a\xFF"
         "b",
         "a\uFFFD"
         "b",
         1, " ffffffff"},
    };
    for (const Case& c : cases) {
        StyledText t = parseMarkup(c.in, true, knownIcons);
        ASSERT_EQ(Unicode::encode(t.chars), c.shown) << c.in;
        ASSERT_EQ(t.source.size(), t.chars.size() + 1) << c.in;
        ASSERT_LT(c.at, t.chars.size()) << c.in;
        EXPECT_EQ(describe(t, c.at), c.style) << c.in;
    }
}

TEST(Markup, KeepsWhereEachCharacterCameFrom) {
    StyledText t = parseMarkup("[b]a[ff0000]\xC3\xA9{$}", true, knownIcons);
    ASSERT_EQ(t.chars.size(), 3u);
    EXPECT_EQ(t.source, (std::vector<uint32_t>{3, 12, 14, 17}));
}

TEST(Markup, OffShowsEverythingAsTyped) {
    const std::string in = "[b]a[[{$}[-]";
    StyledText t = parseMarkup(in, false, knownIcons);
    EXPECT_EQ(Unicode::encode(t.chars), in);
    EXPECT_EQ(t.styles.size(), 1u);
    EXPECT_EQ(plainText(in, false, knownIcons), in);
}

TEST(Markup, PlainTextKeepsIconCodes) {
    EXPECT_EQ(plainText("[b]{$}[/b] [FFC24A]1 200[-] [url=x]go[/url] [[ok]", true, knownIcons), "{$} 1 200 go [ok]");
}

} // namespace
} // namespace zq::text
