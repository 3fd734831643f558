#include "world/CountryFlags.h"

#include <map>
#include <stdexcept>

#include "core/util/DelimitedText.h"
#include "platform/device/Files.h"
#include "platform/render/Texture.h"
#include "platform/ui/Sprites.h"

namespace zq::CountryFlags {

namespace {

// The atlas's cells, pixels, and how many stand in a row.
constexpr int cellWidth = 48, cellHeight = 36, columns = 16;
// Flags are drawn at a third of their pixels per unit, so they stay sharp on large screens.
constexpr float pixelsPerUnit = 1.5f;

std::map<int, std::string>& names() {
    static std::map<int, std::string> n;
    return n;
}

} // namespace

void load(const std::string& folder) {
    auto index = Files::read(folder + "/flags.txt");
    if (!index) throw std::runtime_error("the flag index cannot be read: " + folder + "/flags.txt");
    auto atlas = Texture::load(folder + "/flags.png");
    if (atlas->format() != Texture::Format::RGBA8) throw std::runtime_error("the flag atlas is not RGBA");
    const auto& pixels = atlas->pixels();
    int cell = 0;
    for (std::string_view line : Delimited::splitViews(*index, '\n')) {
        if (line.empty() || line[0] == '#') continue;
        auto id = Delimited::parseInt(Delimited::splitViews(line, ' ').front());
        if (!id) throw ParseError("flag index: not a country id: " + std::string(line));
        const int x0 = (cell % columns) * cellWidth;
        // Rows run bottom to top; the atlas's first row of cells is its top.
        const int top = atlas->height() - (cell / columns) * cellHeight;
        if (top - cellHeight < 0 || x0 + cellWidth > atlas->width())
            throw std::runtime_error("the flag atlas has no cell for country " + std::to_string(*id));
        Image image(cellWidth, cellHeight);
        for (int y = 0; y < cellHeight; ++y)
            for (int x = 0; x < cellWidth; ++x) {
                const size_t i = (static_cast<size_t>(top - cellHeight + y) * atlas->width() + x0 + x) * 4;
                image.at(x, y) = glm::vec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]) / 255.f;
            }
        const std::string name = "flag_" + std::to_string(*id);
        Sprites::add(name, image, pixelsPerUnit);
        names()[*id] = name;
        ++cell;
    }
}

std::string SpriteName(int countryId) {
    auto it = names().find(countryId);
    return it == names().end() ? std::string() : it->second;
}

} // namespace zq::CountryFlags
