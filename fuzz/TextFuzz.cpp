// Any bytes, read as markup or not, in any style, must lay out without harm and give consistent results.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/text/Text.h"
#include "platform/text/Unicode.h"

namespace {

// Aborting is what makes the fuzzer record the input as a failure.
void check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser runs once per process, ahead of the first layout. It registers an
    // icon of one glyph and one of two, so that layouts can meet both kinds.
    static bool ready = [] {
        zq::Text::initialize();
        zq::Text::registerInlineIcon("$", zq::Text::iconCodepoint("paid"), {1, 0.8f, 0.3f, 1});
        zq::Text::registerInlineIcon("BC", {{zq::Text::iconCodepoint("hexagon"), {0.3f, 0.8f, 1, 1}},
                                            {U'B', {0, 0, 0, 1}, zq::FontFace::DisplayBold, 0.55f}});
        return true;
    }();
    (void)ready;
    // Exactly two bytes still go on, with an empty text.
    if (size < 2) return 0;
    // The first two bytes choose the style.
    zq::TextStyle style;
    style.face = static_cast<zq::FontFace>(data[0] % 5);
    style.markup = (data[0] & 0x80) == 0;
    // Sizes run from 6 to 45.
    style.size = 6.0f + static_cast<float>(data[1] % 40);
    // Either 0 or a width from 20 to 419; a first byte of 200 gives 600 % 400 + 20 = 220.
    style.maxWidth = (data[1] & 0x40) ? 0.0f : 20.0f + static_cast<float>(data[0] * 3 % 400);
    // One to three lines, or 0 for no limit.
    style.maxLines = (data[1] & 0x80) ? (data[0] % 3) + 1 : 0;
    style.align = static_cast<zq::TextAlign>(data[1] % 3);
    std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    auto layout = zq::Text::layout(text, style);
    // Even an empty text must have a caret, and the last one stands at the end of the text.
    check(!layout->carets.empty() && layout->carets.back().byte == text.size());
    check(std::isfinite(layout->size.x) && std::isfinite(layout->size.y));
    // Compared exactly, without a tolerance, so the height has to be this very product.
    check(layout->size.y == static_cast<float>(layout->lineCount) * layout->lineHeight);
    check(style.maxLines == 0 || layout->lineCount <= style.maxLines);
    for (const zq::GlyphQuad& g : layout->glyphs)
        check(g.page >= 0 && static_cast<size_t>(g.page) < layout->pages.size() && layout->pages[g.page] &&
              layout->pages[g.page] == zq::Text::atlasPage(g.page));
    // Neighbouring carets may share a byte, but must not step back.
    for (size_t i = 1; i < layout->carets.size(); ++i)
        check(layout->carets[i].byte >= layout->carets[i - 1].byte && layout->carets[i].byte <= text.size());
    check(zq::Text::measure(text, style) == layout->size);
    check(zq::Unicode::isValidUtf8(zq::Text::plain(text, style.markup)));
    check(zq::Unicode::isValidUtf8(zq::Unicode::repairUtf8(text)));
    // An escaped text shows exactly what was typed.
    std::string repaired = zq::Unicode::repairUtf8(text);
    // Repaired first, so that both sides start from the same valid text.
    check(zq::Text::plain(zq::Text::escapeMarkup(repaired)) == zq::Text::plain(repaired, false));
    return 0;
}
