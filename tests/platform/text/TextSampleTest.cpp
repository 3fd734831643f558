/*
 * Lays out sample strings with the text engine, stacks them down one CPU image and writes it as
 * text-sample.png. The currency icons are registered before the first layout, since a row names
 * them in braces. The test holds no expectations, so the picture has to be judged by eye.
 */
#include <gtest/gtest.h>

#include "TextImage.h"
#include "platform/text/Text.h"

namespace zq {
namespace {

// Each channel is eight bits scaled to 0..1, so 0xFFC24A gives about (1, 0.76, 0.29). Alpha is
// passed apart from the colour, and bits above the 24th are dropped.
glm::vec4 hex(uint32_t rgb, float a = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

void registerCurrencies() {
    Text::registerInlineIcon("$", Text::iconCodepoint("paid"), hex(0xFFC24A));
    Text::registerInlineIcon("C", Text::iconCodepoint("diamond"), hex(0xFF8FD2));
    InlineIconLayer coin{Text::iconCodepoint("hexagon"), hex(0x52D3FF)};
    InlineIconLayer letter{U'B', hex(0x070A18), FontFace::DisplayBold, 0.55f};
    Text::registerInlineIcon("BC", {coin, letter});
}

// A sample of what labels show, rasterised as the game draws it, for a person to look at.
TEST(TextSample, WritesAParagraphImage) {
    registerCurrencies();
    test::TextImage image(720, 560, hex(0x111733));
    float y = 16;
    // Draws at the shared y, then moves y down by the layout's height plus 12, so the order of the
    // calls is the order of the rows.
    auto put = [&](std::string_view text, TextStyle style, float x = 24) {
        auto layout = Text::layout(text, style);
        image.draw(*layout, {x, y});
        y += layout->size.y + 12;
        return layout;
    };
    TextStyle title{FontFace::DisplayBold, 32};
    title.letterSpacing = 6;
    put("SHOP", title);
    TextStyle tab{FontFace::DisplayBold, 22};
    tab.letterSpacing = 1;
    put("Business   Security   Hacking   Black market", tab);
    TextStyle value{FontFace::DisplayBold, 24};
    put("{$} 18 450   {BC} 1 270   {C} 312   Max: 40 000", value);
    TextStyle body{FontFace::Body, 16, hex(0xA9B4DE)};
    body.maxWidth = 420;
    put("Holds a beam on one [b]hostile[/b] node. Its [i]range[/i] grows with each level; "
        "[FFC24A]gold[-] and [52D3FF]B-coins[-] pay for it. Read the [u][url=https://example.org]board[/url][/u] "
        "or [s]skip[/s] it. Water is H[sub]2[/sub]O and area is m[sup]2[/sup]. Kerning: AVATAR WAVE To Ty.",
        body);
    TextStyle mixed{FontFace::Body, 16};
    put("Right to left: שלום עולם and مرحبا بالعالم 123 end", mixed);
    put("Fallback: 日本語の[b]テキスト[/b], Ελληνικά, [i]Кириллица[/i], ✓ ★", mixed);
    // Copies the body style to keep its face, size and colour; only the line limit and width
    // differ.
    TextStyle cut = body;
    cut.maxLines = 2;
    cut.maxWidth = 300;
    put("A long text that does not fit in two lines of this narrow box ends in an ellipsis so that the "
        "player sees more was there.",
        cut);
    TextStyle centred{FontFace::Display, 20};
    centred.align = TextAlign::Center;
    // 672 is the image's 720 less the left margin of 24 on both sides, so centred lines stand in
    // the middle of the image.
    centred.maxWidth = 672;
    put("Centred Jura at 20 px: [FF0000]26 000[-] [c][FFFFFF]white in [[c][/c]", centred);
    TextStyle small{FontFace::Body, 11};
    put("Eleven pixels stay sharp: 0123456789 The quick brown fox jumps over the lazy dog.", small);
    TextStyle big{FontFace::DisplayBold, 48};
    put("05:32 [i]Ital[/i]", big);
    image.writePng(test::screensFolder() + "/text-sample.png");
}

} // namespace
} // namespace zq
