#pragma once
// Font files, sized faces and rasterised glyphs in atlas pages. Internal to the text engine.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/text/Text.h"

namespace zq::text {

struct FontFile;

// One font file at one pixel size, with the styles the file lacks made up when drawing.
struct SizedFace {
    int id = 0;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr; // positions in 1/64 pixel, from the font's own tables (unhinted)
    const FontFile* file = nullptr;
    float size = 0; // pixels
    bool syntheticBold = false, syntheticItalic = false;
    // Pixels, y down from the baseline: ascender is negative.
    float ascender = 0, descender = 0, capHeight = 0;
    float underlinePosition = 0, underlineThickness = 1, strikePosition = 0;
    float boldAdvance = 0; // added to every advance by synthetic bold
};

struct AtlasGlyph {
    int page = -1;                           // the page's id; -1: nothing to draw (a space)
    int x = 0, y = 0, width = 0, height = 0; // in the page, rows bottom to top
    int left = 0, top = 0;                   // bitmap offset from the pen: right, and up from the baseline
};

namespace Fonts {
void initialize();
bool initialized();

// The face for a character in a style: the style's own font when it has the glyph, else the first fallback that
// has it, else the style's font (which then draws its missing-glyph box; `missing` tells).
SizedFace& faceFor(FontFace face, bool bold, bool italic, float size, char32_t c, bool& missing);
SizedFace& primary(FontFace face, bool bold, bool italic, float size);
bool covers(FontFace face, char32_t c);

// Rasterised at a quarter-pixel horizontal offset (0..3).
const AtlasGlyph& glyph(SizedFace& face, unsigned glyphIndex, int subpixel);
// An image copied into a colour page once.
const AtlasGlyph& image(const std::shared_ptr<Texture>& image);

// A page by id, while it is in use or a layout keeps it; null otherwise.
std::shared_ptr<Texture> page(int id);
int pageSize();
// Atlas pages and sized faces are dropped and made again once they pass their budget; layouts already made keep
// their pages alive, and page ids are never reused. Returns true when it dropped them.
bool trimIfOverBudget();
} // namespace Fonts

} // namespace zq::text
