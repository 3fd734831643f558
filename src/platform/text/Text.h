#pragma once
// Shaped, wrapped text ready to draw. Glyphs are rasterised at the size they are shown at (so text is sharp at
// any window size when the block is placed on whole pixels) into shared atlas pages; a layout is cached by its
// text and style, so unchanged labels are not shaped again. Main thread only.
//
// Markup (unless TextStyle::markup is off):
//   [RRGGBB] colour (keeps the alpha), [RRGGBBAA] colour and alpha, [AA] alpha; each pushes, [-] pops.
//   Colours multiply the style's colour, except inside [c]...[/c], where the style's colour is not applied.
//   [b] [i] [u] [s] [sub] [sup], each closed by [/b] and so on; links [url=target]text[/url].
//   Inline icons {code} (see registerInlineIcon), such as {$} {BC} {C}.
//   "[[" shows "[" and "{{" shows "{" (see escapeMarkup). Tags are lower case and hex digits either case.
// Anything malformed is shown as typed; broken UTF-8 shows U+FFFD. Nothing in a text can make layout fail.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/Texture.h"

namespace zq {

// Display is Jura, Body is Noto Sans, Icons is Material Icons. Characters a face lacks come from fallback fonts.
enum class FontFace { Display, DisplayBold, Body, BodyBold, Icons };

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    FontFace face = FontFace::Body;
    float size = 16; // pixels on screen
    // Part of the cache key: fade or tint a shown label by multiplying its quads' colours when drawing instead.
    glm::vec4 color{1, 1, 1, 1};
    TextAlign align = TextAlign::Left;
    float maxWidth = 0;       // pixels; 0 means one line per paragraph, no wrapping
    int maxLines = 0;         // 0: any; cut lines end in an ellipsis
    float lineSpacing = 1.2f; // times the size
    bool markup = true;
    float letterSpacing = 0; // pixels added after each character, as in spaced-out titles
    bool operator==(const TextStyle&) const = default;
};

// Block space: pixels from the top-left of the block, x right, y DOWN. Lines are aligned inside maxWidth when it
// is set, otherwise inside the widest line.
struct GlyphQuad {
    Rect rect; // rect.y is the glyph's top
    Rect uv;   // in the atlas page, v up
    glm::vec4 color;
    int page = 0;         // the atlas page's id: TextLayout::pages[page], or Text::atlasPage(page)
    bool colored = false; // an RGBA image (inline icon images) rather than an alpha mask
};

struct TextLink {
    std::string target;
    std::vector<Rect> rects; // block space, one per piece of a line
};

// One place a caret can stand: before the character that starts at `byte` of the text given to layout().
struct CaretStop {
    size_t byte = 0;
    glm::vec2 position{0}; // top of the line, block space
    int line = 0;
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    std::vector<Rect> lines; // underline and strike-through bars, block space
    std::vector<glm::vec4> lineColors;
    std::vector<TextLink> links;
    std::vector<CaretStop> carets; // in text order, one per shown character; the last one is at the end
    // The atlas pages of the glyphs by id, kept alive with the layout; null where the layout uses none.
    std::vector<std::shared_ptr<Texture>> pages;
    glm::vec2 size{0}; // width of the widest line, height of all lines
    int lineCount = 0;
    float lineHeight = 0;
    bool truncated = false;     // maxLines cut it
    bool missingGlyphs = false; // some character has no glyph in any font
};

// One drawn layer of an inline icon: a glyph centred in the icon's box on the middle of capital letters.
struct InlineIconLayer {
    char32_t codepoint = 0;
    glm::vec4 color{1, 1, 1, 1}; // used as is: neither the style's colour nor colour tags apply
    FontFace face = FontFace::Icons;
    float scale = 1;     // times the text size
    glm::vec2 offset{0}; // times the text size, x right, y down
};

namespace Text {
// Lays out a text; cached, so asking again for the same text and style is cheap and gives the same object.
std::shared_ptr<const TextLayout> layout(std::string_view utf8, const TextStyle& style);
// Hands back a layout of layout() that its holder has stopped showing: the cache forgets it unless someone else
// holds it too, so that a text that changes on its own (a countdown, a fading colour) leaves no trail of layouts.
void release(std::string_view utf8, const TextStyle& style, std::shared_ptr<const TextLayout>& layout);
// The size of layout() without drawing glyphs.
glm::vec2 measure(std::string_view utf8, const TextStyle& style);
// An atlas page by id, for as long as a layout that uses it is kept; null after that.
std::shared_ptr<Texture> atlasPage(int page);
// The text without markup, as the player reads it; inline icons stay as their codes.
std::string plain(std::string_view utf8, bool markup = true);
// Makes a player's text show as typed inside a text with markup on.
std::string escapeMarkup(std::string_view utf8);

// {code} in a text becomes this icon glyph in its colour, one text size wide.
void registerInlineIcon(const std::string& code, char32_t codepoint, glm::vec4 color);
// {code} becomes these layers, drawn in order in a box `advance` text sizes wide.
void registerInlineIcon(const std::string& code, std::vector<InlineIconLayer> layers, float advance = 1);
// {code} becomes this image, as high as the text size and `advance` text sizes wide, tinted.
void registerInlineIcon(const std::string& code, const std::shared_ptr<Texture>& image, glm::vec4 tint,
                        float advance = 1);
// The code point of a named glyph of the icon font ("paid", "hexagon"); 0 when it has none.
char32_t iconCodepoint(std::string_view name);

// The link whose rectangle holds a block-space point, or null.
const TextLink* linkAt(const TextLayout& layout, glm::vec2 point);
// The caret stop nearest to a block-space point (its line first, then across).
const CaretStop* caretAt(const TextLayout& layout, glm::vec2 point);

// Fonts come from fontconfig by family name; throws when a face's family is not installed. layout() calls it on
// first use.
void initialize();
bool hasGlyph(FontFace face, char32_t c);
} // namespace Text

} // namespace zq
