/*
 * Pins down what Text::layout returns for a string and a style: line breaks, size, glyph
 * rectangles, caret stops, link rectangles and underlines. Other tests cover what outlives a
 * single call, namely registered icons, the layout cache and the glyph atlas pages. That state is
 * shared through static functions of Text, so the icon tests use names of their own beginning with
 * "test-". Layouts come back as shared pointers, and comparing two of them tells whether the cache
 * gave the same object again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/text/Text.h"

namespace zq {
namespace {

// Plain ASCII with single spaces and no markup, so a caret's byte can index straight into the
// string.
const std::string paragraph =
    "Holds a beam on one hostile node until it breaks, then turns to the next one in range. Each level adds "
    "damage and a little range; the price grows with it.";

// A width of 0 means no limit: the wrapping test gets the whole paragraph on one line with it.
TextStyle bodyStyle(float maxWidth = 0) {
    TextStyle s;
    s.maxWidth = maxWidth;
    return s;
}

// The first caret stop at a byte of the text.
const CaretStop& caretAtByte(const TextLayout& l, size_t byte) {
    // The result refers into the layout's own caret list, so the layout has to outlive it.
    for (const CaretStop& c : l.carets)
        if (c.byte == byte) return c;
    // Throwing ends the test with the missing byte named, where returning some other caret would
    // only give a puzzling position.
    throw std::runtime_error("no caret at byte " + std::to_string(byte));
}

// The right edge of the farthest glyph rectangle, which can differ from the size because that
// counts advances. It stays 0 when the layout has no glyphs.
float inkRight(const TextLayout& l) {
    float r = 0;
    for (const GlyphQuad& g : l.glyphs)
        r = std::max(r, g.rect.x + g.rect.w);
    return r;
}

TEST(TextLayout, WrapsAtSpacesInsideTheWidth) {
    for (float width : {120.0f, 200.0f, 333.0f}) {
        auto l = Text::layout(paragraph, bodyStyle(width));
        EXPECT_GT(l->lineCount, 1);
        EXPECT_LE(l->size.x, width);
        EXPECT_LE(inkRight(*l), width + 1); // a glyph's ink may pass its advance by a pixel
        // The height is a whole number of lines and does not depend on which letters they hold.
        EXPECT_FLOAT_EQ(l->size.y, static_cast<float>(l->lineCount) * l->lineHeight);
        // Measuring has to agree exactly with laying out, or a box sized by one would not fit the
        // other.
        EXPECT_EQ(Text::measure(paragraph, bodyStyle(width)), l->size);
        // Every line after the first starts at a word, after a space.
        for (size_t i = 1; i < l->carets.size(); ++i)
            if (l->carets[i].line != l->carets[i - 1].line && l->carets[i].byte < paragraph.size()) {
                // Two neighbouring carets with different lines mark a break. The bound on the byte
                // keeps the end caret out, as no character stands there.
                EXPECT_NE(paragraph[l->carets[i].byte], ' ');
                // The space stays at the end of the line before, so the new line begins with a
                // letter at x 0.
                EXPECT_EQ(paragraph[l->carets[i].byte - 1], ' ');
                EXPECT_EQ(l->carets[i].position.x, 0);
            }
    }
    auto one = Text::layout(paragraph, bodyStyle());
    EXPECT_EQ(one->lineCount, 1);
}

TEST(TextLayout, CutsAWordWiderThanTheLine) {
    // There is no space to break at, so the word itself has to be split over at least three lines
    // of 40.
    auto l = Text::layout("Supercalifragilistic", bodyStyle(40));
    EXPECT_GT(l->lineCount, 2);
    EXPECT_LE(l->size.x, 40);
}

TEST(TextLayout, KeepsGroupedDigitsTogether) {
    // The width has room for "cost 12" and 2 to spare, so breaking at the space between the digit
    // groups would fit. The layout must break before "12" instead.
    float upToTwelve = Text::measure("cost 12", bodyStyle()).x;
    auto l = Text::layout("cost 12 345", bodyStyle(upToTwelve + 2));
    EXPECT_EQ(l->lineCount, 2);
    // Byte 5 is the "1", after the four letters and the space.
    EXPECT_EQ(caretAtByte(*l, 5).line, 1); // "12" moved down with "345"
}

// Each newline adds a line even with nothing after it, so two newlines make three lines. An empty
// string has no lines and no size, but still one caret and a line height.
TEST(TextLayout, BreaksLinesAndCountsTheEmptyLast) {
    EXPECT_EQ(Text::layout("a\nb", bodyStyle())->lineCount, 2);
    EXPECT_EQ(Text::layout("a\n", bodyStyle())->lineCount, 2);
    EXPECT_EQ(Text::layout("\n\n", bodyStyle())->lineCount, 3);
    auto empty = Text::layout("", bodyStyle());
    EXPECT_EQ(empty->lineCount, 0);
    EXPECT_EQ(empty->size, glm::vec2(0));
    ASSERT_EQ(empty->carets.size(), 1u);
    EXPECT_GT(empty->lineHeight, 0);
}

TEST(TextLayout, EndsCutTextInAnEllipsis) {
    TextStyle s = bodyStyle(150);
    s.maxLines = 2;
    auto l = Text::layout(paragraph, s);
    EXPECT_EQ(l->lineCount, 2);
    EXPECT_TRUE(l->truncated);
    EXPECT_LE(l->size.x, 150);
    // A limit the text never reaches must not mark it as cut.
    s.maxLines = 100;
    EXPECT_FALSE(Text::layout(paragraph, s)->truncated);
    // Here no width is set, so it is the newline that makes the second line and causes the cut.
    TextStyle lines = bodyStyle();
    lines.maxLines = 1;
    auto first = Text::layout("first\nsecond", lines);
    EXPECT_EQ(first->lineCount, 1);
    EXPECT_TRUE(first->truncated);
    EXPECT_GT(first->size.x, Text::measure("first", bodyStyle()).x); // the ellipsis follows
}

TEST(TextLayout, AlignsLinesInTheWidth) {
    TextStyle s = bodyStyle(300);
    s.align = TextAlign::Center;
    auto centred = Text::layout("middle", s);
    // The size is read as the width of the text, not of the 300 box, so the space left over is
    // split in half.
    EXPECT_NEAR(centred->carets.front().position.x, (300 - centred->size.x) / 2, 1);
    s.align = TextAlign::Right;
    auto right = Text::layout("right", s);
    // The last caret, after the final letter, touches the right edge of the box.
    EXPECT_NEAR(right->carets.back().position.x, 300, 1);
}

TEST(TextLayout, SpacesLettersOutInsideTheLine) {
    TextStyle s = bodyStyle();
    float plain = Text::measure("SHOP", s).x;
    s.letterSpacing = 5;
    // Four letters have three gaps, so a spacing of 5 adds 15 to the width.
    EXPECT_NEAR(Text::measure("SHOP", s).x, plain + 3 * 5, 0.01); // between letters, not after the last
    // Spacing has to count as part of the cache key, or the spaced text would get the plain
    // layout.
    EXPECT_NE(Text::layout("SHOP", s), Text::layout("SHOP", bodyStyle()));
}

TEST(TextLayout, OrdersRightToLeftTextVisually) {
    // "abc" then three Hebrew letters: the letters run from right to left, after the Latin ones.
    const std::string mixed = "abc \xD7\x90\xD7\x91\xD7\x92";
    auto l = Text::layout(mixed, bodyStyle());
    // The Latin letters and the space take bytes 0 to 3 and each Hebrew letter takes two, so the
    // three start at bytes 4, 6 and 8.
    float alef = caretAtByte(*l, 4).position.x, gimel = caretAtByte(*l, 8).position.x;
    EXPECT_GT(alef, gimel);
    EXPECT_GT(gimel, caretAtByte(*l, 2).position.x);
    // A paragraph that starts in Hebrew runs right to left as a whole: its Latin word ends up on the left.
    const std::string hebrewFirst = "\xD7\x90\xD7\x91 abc";
    auto r = Text::layout(hebrewFirst, bodyStyle());
    // Byte 0 is the first Hebrew letter and byte 5 the Latin "a". The paragraph's start is at the
    // right, so the caret at byte 0 stands at the full width.
    EXPECT_GT(caretAtByte(*r, 0).position.x, caretAtByte(*r, 5).position.x);
    EXPECT_NEAR(caretAtByte(*r, 0).position.x, r->size.x, 1);
}

TEST(TextLayout, PlacesCaretsInTextOrder) {
    // Picks letter pairs that fonts tend to kern or join, and ends in a character of two bytes, so
    // the text has seven characters but eight bytes.
    const std::string typed = "AVA fi\xC3\xA9";
    TextStyle s = bodyStyle();
    s.markup = false;
    auto l = Text::layout(typed, s);
    ASSERT_EQ(l->carets.size(), 8u); // seven characters and the end
    // Each caret must lie strictly right of the one before, so "f" and "i" need separate stops
    // even if the font draws them as one glyph.
    for (size_t i = 1; i < l->carets.size(); ++i)
        EXPECT_GT(l->carets[i].position.x, l->carets[i - 1].position.x) << i;
    EXPECT_EQ(l->carets.back().byte, typed.size());
    EXPECT_NEAR(l->carets.back().position.x, l->size.x, 0.01);
    // A point beyond either end of the line gives the nearest caret instead of none.
    EXPECT_EQ(Text::caretAt(*l, {l->size.x + 50, 5})->byte, typed.size());
    EXPECT_EQ(Text::caretAt(*l, {-5, 5})->byte, 0u);
}

TEST(TextLayout, GivesLinkRectanglesForHits) {
    auto l = Text::layout("Read [url=https://example.org/board]the board[/url] now", bodyStyle());
    ASSERT_EQ(l->links.size(), 1u);
    ASSERT_EQ(l->links[0].rects.size(), 1u);
    Rect r = l->links[0].rects[0];
    const TextLink* hit = Text::linkAt(*l, r.center());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->target, "https://example.org/board");
    // x 1 is inside "Read", on the same line but before the link, so nothing is hit.
    EXPECT_EQ(Text::linkAt(*l, {1, r.center().y}), nullptr);
    auto wrapped = Text::layout("[url=x]one two three four[/url]", bodyStyle(60));
    // A link that wraps has one rectangle for each line it covers, so it can be hit on all of
    // them.
    EXPECT_EQ(wrapped->links.at(0).rects.size(), static_cast<size_t>(wrapped->lineCount));
}

TEST(TextLayout, DrawsUnderlinesAndStrikesInTheirColour) {
    auto l = Text::layout("[u]under[/u] [ff0000][s]struck[/s]", bodyStyle());
    ASSERT_EQ(l->lines.size(), 2u);
    EXPECT_GT(l->lines[0].y, l->lines[1].y); // the underline lies below the strike
    // The colours run parallel to the lines. Entry 1 is the strike, which takes the red of the tag
    // around it.
    EXPECT_EQ(l->lineColors[1], glm::vec4(1, 0, 0, 1));
}

TEST(TextLayout, ColoursMultiplyTheStyleExceptInsideC) {
    TextStyle s = bodyStyle();
    s.color = {0.5f, 0.5f, 1, 1};
    auto l = Text::layout("[ff0000]a[-][c][00ff00]b", s);
    ASSERT_EQ(l->glyphs.size(), 2u);
    // Red times the style's (0.5, 0.5, 1) gives (0.5, 0, 0). The green letter inside [c] skips
    // that step and keeps its full value.
    EXPECT_EQ(l->glyphs[0].color, glm::vec4(0.5f, 0, 0, 1));
    EXPECT_EQ(l->glyphs[1].color, glm::vec4(0, 1, 0, 1));
}

TEST(TextLayout, DrawsRegisteredInlineIcons) {
    char32_t paid = Text::iconCodepoint("paid");
    ASSERT_NE(paid, 0u);
    EXPECT_EQ(Text::iconCodepoint("no such icon"), 0u);
    // The icon face joins the 13 characters of the name into one glyph.
    EXPECT_EQ(Text::layout("rocket_launch", {FontFace::Icons, 24})->glyphs.size(), 1u); // names work as text too
    Text::registerInlineIcon("test-gold", paid, {1, 0.76f, 0.29f, 1});
    // The layers of an icon share one place in the text but are separate glyphs. With the digit
    // that makes three below, as the space draws nothing.
    Text::registerInlineIcon("test-coin", {{Text::iconCodepoint("hexagon"), {0.3f, 0.8f, 1, 1}},
                                           {U'B', {0, 0, 0, 1}, FontFace::DisplayBold, 0.55f}});
    auto gold = Text::layout("{test-gold}", bodyStyle());
    ASSERT_EQ(gold->glyphs.size(), 1u);
    EXPECT_EQ(gold->glyphs[0].color, glm::vec4(1, 0.76f, 0.29f, 1));
    EXPECT_NEAR(gold->size.x, 16, 0.01); // one text size wide
    EXPECT_FALSE(gold->missingGlyphs);
    EXPECT_EQ(Text::layout("{test-coin} 5", bodyStyle())->glyphs.size(), 3u);
    // The name has 12 characters and the braces add two, so an unknown icon gives 14 glyphs.
    EXPECT_EQ(Text::layout("{test-nothing}", bodyStyle())->glyphs.size(), 14u); // shown as typed

    // Four pixels of four bytes each, for a texture of 2 by 2.
    const uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    // The last argument is the width in text sizes: at size 16 the flag is 16 high and 1.5 * 16 =
    // 24 wide.
    Text::registerInlineIcon("test-flag", Texture::create(2, 2, Texture::Format::RGBA8, pixels), {1, 1, 1, 1}, 1.5f);
    auto flag = Text::layout("{test-flag}", bodyStyle());
    ASSERT_EQ(flag->glyphs.size(), 1u);
    const GlyphQuad& q = flag->glyphs[0];
    EXPECT_TRUE(q.colored);
    // An icon with colours of its own needs a page with colour channels.
    EXPECT_EQ(Text::atlasPage(q.page)->format(), Texture::Format::RGBA8);
    EXPECT_EQ(q.rect.h, 16);
    EXPECT_NEAR(flag->size.x, 24, 0.01);
}

TEST(TextLayout, TellsOfCharactersNoFontHas) {
    EXPECT_FALSE(Text::layout("Greek \xCE\xA9, Arabic \xD8\xB9, CJK \xE6\x97\xA5", bodyStyle())->missingGlyphs);
    EXPECT_TRUE(Text::layout("\xF3\xBF\xBF\xBD", bodyStyle())->missingGlyphs); // a private-use character
    EXPECT_TRUE(Text::hasGlyph(FontFace::Display, U'\u65E5'));                 // through a fallback font
    EXPECT_FALSE(Text::hasGlyph(FontFace::Body, U'\U000FFFFD'));
}

TEST(TextLayout, PlacesGlyphsOnWholePixelsAtTheirOwnSize) {
    // 27.5 is in the list because a fractional size must still put its glyphs on whole pixels.
    for (float size : {11.0f, 16.0f, 27.5f, 48.0f}) {
        TextStyle s = bodyStyle();
        s.size = size;
        auto l = Text::layout("Sharp AVATAR 0123", s);
        ASSERT_FALSE(l->glyphs.empty());
        for (const GlyphQuad& g : l->glyphs) {
            EXPECT_EQ(g.rect.x, std::floor(g.rect.x));
            EXPECT_EQ(g.rect.y, std::floor(g.rect.y));
            // A layout's pages are indexed by the same page number the atlas uses, and hold the
            // same texture.
            ASSERT_EQ(l->pages.at(static_cast<size_t>(g.page)), Text::atlasPage(g.page));
            // The page's width serves for both axes below, so these checks count on square pages.
            float page = static_cast<float>(Text::atlasPage(g.page)->width());
            EXPECT_NEAR(g.rect.w, g.uv.w * page, 0.01); // one texel per pixel
            EXPECT_NEAR(g.rect.h, g.uv.h * page, 0.01);
        }
    }
}

TEST(TextLayout, CachesLayoutsByTextAndStyle) {
    TextStyle s = bodyStyle(200);
    auto first = Text::layout(paragraph, s);
    // The pointers are equal, so the second call gave back the cached object and not an equal
    // copy.
    EXPECT_EQ(Text::layout(paragraph, s), first);
    // Even a change of alpha alone makes another layout, because glyph colours are stored in it.
    s.color.a = 0.5f;
    auto tinted = Text::layout(paragraph, s);
    EXPECT_NE(tinted, first);
    EXPECT_EQ(Text::layout(paragraph, s), tinted);
    EXPECT_NE(Text::layout(paragraph + " ", s), tinted);
    // Registering an icon changes what texts show, so cached layouts go.
    Text::registerInlineIcon("test-other", U'\uE227', {1, 1, 1, 1});
    // The paragraph shows no icon and is made anew all the same: registering drops layouts
    // whatever their text.
    EXPECT_NE(Text::layout(paragraph, s), tinted);
}

// A countdown lays out a new text every second; the ones it stops showing must not stay in the cache.
TEST(TextLayout, ForgetsAReleasedLayoutThatNoOneElseHolds) {
    const TextStyle s = bodyStyle();
    auto tick = Text::layout("00:15:55:34", s);
    // A weak pointer watches the layout without keeping it alive, so it can tell whether the cache
    // let go too.
    std::weak_ptr<const TextLayout> gone = tick;
    // Releasing clears the caller's pointer as well as the cache entry.
    Text::release("00:15:55:34", s, tick);
    EXPECT_EQ(tick, nullptr);
    EXPECT_TRUE(gone.expired());

    // A text two labels show stays for the other one.
    auto mine = Text::layout("Security", s), theirs = Text::layout("Security", s);
    Text::release("Security", s, mine);
    EXPECT_EQ(Text::layout("Security", s), theirs);
    // A layout that is not the one cached under that text and style leaves the cached one alone.
    auto stale = Text::layout("Security", bodyStyle(300));
    Text::release("Security", s, stale);
    EXPECT_EQ(Text::layout("Security", s), theirs);
}

TEST(TextLayout, KeptLayoutsKeepTheirPagesWhenTheAtlasStartsAgain) {
    auto kept = Text::layout("Kept", bodyStyle());
    int page = kept->glyphs.at(0).page;
    auto texture = Text::atlasPage(page);
    // Enough sizes to pass the budget of sized faces, as a window being resized for a while would.
    for (int i = 0; i < 240; ++i) {
        TextStyle s = bodyStyle();
        // The sizes run from 6 to 125.5 in steps of 0.5, each one a new sized face.
        s.size = 6 + 0.5f * static_cast<float>(i);
        ASSERT_FALSE(Text::layout("Ab", s)->glyphs.empty());
    }
    // The old page keeps its number and texture while a layout still refers to it, so the kept
    // glyphs can go on being drawn.
    EXPECT_EQ(Text::atlasPage(page), texture);
    EXPECT_EQ(kept->pages.at(static_cast<size_t>(page)), texture);
    auto again = Text::layout("Kept", bodyStyle());
    EXPECT_NE(again, kept); // made again on the new atlas
    EXPECT_EQ(again->glyphs.size(), kept->glyphs.size());
    // Both pointers hold the old page, so both have to go before its number gives null.
    kept.reset();
    texture.reset();
    EXPECT_EQ(Text::atlasPage(page), nullptr);
}

TEST(TextLayout, SurvivesHostileText) {
    // Becomes 8000 opening tags with none closed, which would exhaust the stack if each level of
    // nesting cost a deep call.
    std::string deep;
    for (int i = 0; i < 2000; ++i)
        deep += "[ff0000][b][url=x][sub]";
    std::string noise;
    // The step is odd, so any 256 bytes in a row take every value once, zero and broken UTF-8
    // included, and the noise is the same on each run.
    for (int i = 0; i < 3000; ++i)
        noise.push_back(static_cast<char>((i * 7919) % 256));
    const std::string texts[] = {"[[[[[[[[",
                                 "[url=",
                                 "[url=]x[/url]",
                                 "]]]]",
                                 "{",
                                 "{$",
                                 "{}{}{{}}",
                                 deep,
                                 noise,
                                 std::string(5000, '['),
                                 "\xD7\x90[b]\xD7\x91[/b] [url=x]abc[/url] \xD8\xB9",
                                 std::string("a\0b", 3),
                                 "\xE2\x80\xAE"
                                 "reversed\xE2\x80\xAC",
                                 "a\xCC\x81\xCC\x81\xCC\x81"};
    // The first style stays at its defaults. The others bring sizes and limits that are not
    // numbers, infinite, negative, huge or very narrow.
    TextStyle styles[4];
    styles[1].size = NAN;
    styles[1].maxWidth = -5;
    styles[1].lineSpacing = INFINITY;
    styles[2].size = 1e9f;
    styles[2].maxWidth = 1;
    styles[2].maxLines = -3;
    styles[3].maxWidth = 50;
    styles[3].maxLines = 1;
    for (const std::string& t : texts)
        for (const TextStyle& s : styles) {
            auto l = Text::layout(t, s);
            ASSERT_FALSE(l->carets.empty());
            EXPECT_TRUE(std::isfinite(l->size.x) && std::isfinite(l->size.y));
            for (const GlyphQuad& g : l->glyphs)
                ASSERT_NE(Text::atlasPage(g.page), nullptr);
            // Carets count bytes of the text as given, so the last one stands at its full length
            // even after markup and broken bytes.
            EXPECT_EQ(l->carets.back().byte, t.size());
            // The result is not looked at; the call only has to return.
            Text::plain(t);
        }
}

} // namespace
} // namespace zq
