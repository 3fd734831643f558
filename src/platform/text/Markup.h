#pragma once
// Reading a text's markup into characters with styles. Internal to the text engine (and its tests and fuzzer).
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace zq::text {

// Stands for an inline icon among the characters; its box and layers come from the icon registry.
inline constexpr char32_t iconCharacter = 0xFFFC;

struct SpanStyle {
    glm::vec4 color{1, 1, 1, 1}; // from colour tags
    bool uncolored = false;      // inside [c]: the style's colour is not applied
    bool bold = false, italic = false, underline = false, strike = false;
    int8_t script = 0; // -1 subscript, +1 superscript
    int link = -1;     // index into StyledText::links
    int icon = -1;     // id in the icon registry, for iconCharacter
    bool operator==(const SpanStyle&) const = default;
};

struct StyledText {
    std::u32string chars;          // shown characters; paragraphs end in '\n'
    std::vector<uint32_t> source;  // per character, the byte in the source where it starts; plus the source's end
    std::vector<uint32_t> style;   // per character, an index into styles
    std::vector<SpanStyle> styles; // styles[0] is the plain style
    std::vector<std::string> links;
};

// Icon codes are looked up by `findIcon` (the text between the braces; -1 for none).
StyledText parseMarkup(std::string_view utf8, bool markup, const std::function<int(std::string_view)>& findIcon);

// The text without markup; icons are written as {code}.
std::string plainText(std::string_view utf8, bool markup, const std::function<int(std::string_view)>& findIcon);

} // namespace zq::text
