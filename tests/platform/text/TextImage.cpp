/*
 * Draws text layouts into an image in memory and writes it as a PNG, with no image or compression
 * library. Glyphs, lines and filled areas all go through blend, which clips and mixes the colours.
 * To save, the pixels become rows of bytes, storedZlib wraps them, and chunk packs them with a
 * length and a checksum.
 */
#include "TextImage.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace zq::test {
namespace {

// The CRC-32 that PNG asks for, one byte at a time through a table built on the first call. The
// value is inverted on entry and exit, so an earlier result can be passed as crc to go on with
// more data. The text 123456789 gives 0xCBF43926.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Highest byte first, as PNG wants it: 258 becomes 00 00 01 02.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so it starts here.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(&out[start], out.size() - start));
}

// A zlib stream of stored (uncompressed) blocks: plain to write and read by every viewer.
std::vector<uint8_t> storedZlib(const std::vector<uint8_t>& raw) {
    // Deflate with a 32 KB window. The two bytes read as one number must divide by 31: 0x7801 is
    // 31 * 991.
    std::vector<uint8_t> z{0x78, 0x01};
    size_t pos = 0;
    // Runs at least once, so empty input still gets the final block a stream must have.
    do {
        // A stored block's length has 16 bits. 70000 bytes become blocks of 65535 and 4465, and
        // only the second is marked as last.
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n & 0xFF));
        z.push_back(static_cast<uint8_t>(n >> 8));
        // The length is repeated with its bits inverted, low byte first like the length itself.
        z.push_back(static_cast<uint8_t>(~n & 0xFF));
        z.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 over the uncompressed bytes. For the single byte 97 both sums are 98, which gives
    // 0x00620062. Unlike the block lengths it is stored high byte first.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    return z;
}

} // namespace

TextImage::TextImage(int width, int height, glm::vec4 background)
    : width_(width)
    , height_(height)
    , pixels_(static_cast<size_t>(width) * height, background) {}

void TextImage::blend(int x, int y, glm::vec4 color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    glm::vec4& p = pixels_[static_cast<size_t>(y) * width_ + x];
    float a = color.a * coverage;
    p = glm::vec4(glm::vec3(p) * (1 - a) + glm::vec3(color) * a, 1);
}

// Edges are cut to whole pixels and the far edge is left out: x = 1.5 with w = 2 fills columns 1
// and 2.
void TextImage::fill(Rect r, glm::vec4 color) {
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
            blend(x, y, color, 1);
}

void TextImage::draw(const TextLayout& layout, glm::vec2 topLeft) {
    for (const GlyphQuad& q : layout.glyphs) {
        const Texture& page = *Text::atlasPage(q.page);
        int pw = page.width(), ph = page.height();
        // The uv values are fractions of the page. Rounding matters, since a product just below a
        // whole texel would be cut to the one before.
        int u0 = static_cast<int>(std::lround(q.uv.x * static_cast<float>(pw)));
        int v0 = static_cast<int>(std::lround(q.uv.y * static_cast<float>(ph)));
        int tw = static_cast<int>(std::lround(q.uv.w * static_cast<float>(pw)));
        int th = static_cast<int>(std::lround(q.uv.h * static_cast<float>(ph)));
        int w = static_cast<int>(q.rect.w), h = static_cast<int>(q.rect.h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Nearest texel; glyphs are drawn at their own size, images may be scaled.
                int tx = u0 + x * tw / std::max(1, w);
                // Rows are read from the far end of the uv rectangle: with v0 = 20 and th = h =
                // 10, y = 0 reads row 29 and y = 9 reads row 20.
                int ty = v0 + th - 1 - y * th / std::max(1, h);
                size_t at = static_cast<size_t>(ty) * pw + tx;
                glm::vec4 c = q.color;
                float coverage;
                // An Alpha8 page holds coverage only and the quad gives the colour. Otherwise a
                // texel has four bytes: its RGB tints the quad's colour and its alpha is the
                // coverage. The fixed 255 leaves the quad's own alpha as it is.
                if (page.format() == Texture::Format::Alpha8) {
                    coverage = page.pixels()[at] / 255.0f;
                } else {
                    const uint8_t* p = &page.pixels()[at * 4];
                    c *= glm::vec4(p[0], p[1], p[2], 255) / 255.0f;
                    coverage = p[3] / 255.0f;
                }
                blend(static_cast<int>(topLeft.x + q.rect.x) + x, static_cast<int>(topLeft.y + q.rect.y) + y, c,
                      coverage);
            }
    }
    // Drawn after the glyphs, so lines lie on top of them. lineColors needs an entry for each
    // line.
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        Rect r = layout.lines[i];
        fill({topLeft.x + r.x, topLeft.y + r.y, r.w, r.h}, layout.lineColors[i]);
    }
}

glm::vec4 TextImage::pixel(int x, int y) const {
    return pixels_.at(static_cast<size_t>(y) * width_ + x);
}

void TextImage::writePng(const std::string& path) const {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(width_) * height_ * 3 + height_);
    for (int y = 0; y < height_; ++y) {
        // Each PNG row starts with its filter type; 0 means the bytes are stored as they are.
        raw.push_back(0);
        for (int x = 0; x < width_; ++x) {
            // Keeps the rounded values within 0 to 255, so the cast to a byte cannot wrap.
            glm::vec4 p = glm::clamp(pixel(x, y), 0.0f, 1.0f);
            for (int c = 0; c < 3; ++c)
                raw.push_back(static_cast<uint8_t>(std::lround(p[c] * 255)));
        }
    }
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(width_));
    put32(header, static_cast<uint32_t>(height_));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", storedZlib(raw));
    chunk(png, "IEND", {});
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Also catches a failed open, since writing to an unopened stream leaves it in a failed state.
    if (!out) throw std::runtime_error("cannot write " + path);
}

// ZERLINQ_SCREENS is taken as it is. Otherwise the folder lies beside the assets: /x/assets gives
// /x/build/screens. The path is only worked out as text, and nothing is created here.
std::string screensFolder() {
    if (const char* dir = std::getenv("ZERLINQ_SCREENS")) return dir;
    const char* assets = std::getenv("ZERLINQ_ASSETS");
    return (std::filesystem::path(assets ? assets : ZERLINQ_DEFAULT_ASSETS) / ".." / "build" / "screens")
        .lexically_normal()
        .string();
}

} // namespace zq::test
