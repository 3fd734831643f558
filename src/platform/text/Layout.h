#pragma once
// Shaping, wrapping and placing a text. Internal to the text engine; Text.cpp caches what it makes.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/text/Text.h"

namespace zq::text {

struct InlineIcon {
    std::vector<InlineIconLayer> layers;
    std::shared_ptr<Texture> image;
    glm::vec4 tint{1, 1, 1, 1};
    float advance = 1; // times the text size
};

// The registry of inline icons, kept by Text.cpp: an id for a code (-1 when unknown), and the icon of an id.
int findIcon(std::string_view code);
const InlineIcon* iconById(int id);

// `draw` false leaves glyphs, bars, links and carets out and only measures.
TextLayout runLayout(std::string_view utf8, const TextStyle& style, bool draw);

} // namespace zq::text
