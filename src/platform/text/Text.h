#pragma once
// Shaped, wrapped text ready to draw. Glyphs are rasterised at the size they are shown at (so text is sharp at
// any window size) into shared atlas pages; a layout is cached by its text and style, so unchanged labels are
// not shaped again.
//
// Markup (unless TextStyle::markup is off): [RRGGBB] [RRGGBBAA] colour, [AA] alpha, [-] back to the previous
// colour, [b] [i] [u] [s] [c] (uncoloured: ignore colour tags) [sub] [sup] with closing [/b] etc., links
// [url=target]text[/url], and inline icons {$} {BC} {C} (see registerInlineIcon). Anything malformed is shown
// as typed; broken UTF-8 shows U+FFFD. Nothing in a text can make layout fail.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/Texture.h"

namespace zq {

enum class FontFace { Display, DisplayBold, Body, BodyBold, Icons };

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    FontFace face = FontFace::Body;
    float size = 16; // pixels on screen
    glm::vec4 color{1, 1, 1, 1};
    TextAlign align = TextAlign::Left;
    float maxWidth = 0;       // pixels; 0 means one line per paragraph, no wrapping
    int maxLines = 0;         // 0: any; cut lines end in an ellipsis
    float lineSpacing = 1.2f; // times the size
    bool markup = true;
    bool operator==(const TextStyle&) const = default;
};

struct GlyphQuad {
    Rect rect; // pixels from the top-left of the block: x right, y DOWN (rect.y is the glyph's top)
    Rect uv;   // in the atlas page, v up
    glm::vec4 color;
    int page = 0;
    bool colored = false; // an RGBA glyph (emoji, icon images) rather than an alpha mask
};

struct TextLink {
    std::string target;
    std::vector<Rect> rects; // same space as the glyphs
};

// One place a caret can stand: before the character that starts at `byte`.
struct CaretStop {
    size_t byte = 0;
    glm::vec2 position{0}; // top of the line, from the top-left of the block
    int line = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    std::vector<Rect> lines; // underline and strike-through bars, same space, drawn in glyph colours
    std::vector<glm::vec4> lineColors;
    std::vector<TextLink> links;
    std::vector<CaretStop> carets; // of the plain text (markup removed); the last one is at its end
    glm::vec2 size{0};             // width of the widest line, height of all lines
    int lineCount = 0;
    float lineHeight = 0;
    bool truncated = false;     // maxLines cut it
    bool missingGlyphs = false; // some character has no glyph in any font
};

namespace Text {
// Lays out a text; cached, so asking again for the same text and style is cheap.
std::shared_ptr<const TextLayout> layout(std::string_view utf8, const TextStyle& style);
// Measures without keeping the result.
glm::vec2 measure(std::string_view utf8, const TextStyle& style);
const std::shared_ptr<Texture>& atlasPage(int page);
// The text without markup, as the player reads it.
std::string plain(std::string_view utf8, bool markup = true);
// Puts a literal "[" where markup would be read, so that a player's text shows as typed.
std::string escapeMarkup(std::string_view utf8);
// An inline icon: {code} in a text becomes this glyph of the icon font in its colour.
void registerInlineIcon(const std::string& code, char32_t codepoint, glm::vec4 color);
// Fonts come from fontconfig by family name; throws when a face's family is not installed.
void initialize();
bool hasGlyph(FontFace face, char32_t c);
} // namespace Text

} // namespace zq
