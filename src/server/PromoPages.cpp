/*
 * Draws the promo's picture in code and serves it, along with a fixed HTML text, by exact path
 * match. On the first request for the picture, promoImage asks pixel for the colour at the middle
 * of each pixel, packs the colours into rows and hands them to encodePng, which wraps them as PNG
 * chunks without a compression library. The finished bytes stay in a function-local static, so
 * later requests only copy them.
 */
#include "server/PromoPages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zq::server {

namespace {

constexpr int imageWidth = 480, imageHeight = 240;
constexpr const char* prefix = "/promo/";
constexpr int promoId = 1;

struct Rgb {
    float r, g, b;
};
constexpr Rgb voidColour{0.027f, 0.039f, 0.094f}, hazeColour{0.106f, 0.141f, 0.314f},
    creditsColour{1.f, 0.561f, 0.824f}, creditsLight{1.f, 0.84f, 0.94f}, accentColour{0.576f, 0.647f, 1.f};

Rgb mix(Rgb a, Rgb b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Coverage of a shape from its signed distance in pixels (negative inside).
float cover(float distance) {
    // A ramp one pixel wide softens the edge: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
    return std::clamp(0.5f - distance, 0.f, 1.f);
}

// A credits diamond over rings of light on the night's gradient, a row of city blocks underneath.
Rgb pixel(float x, float y) {
    Rgb c = mix(voidColour, hazeColour, 1.f - y / imageHeight);
    const float cx = imageWidth * 0.5f, cy = imageHeight * 0.46f;
    const float dx = x - cx, dy = y - cy, r = std::sqrt(dx * dx + dy * dy);
    // Each ring is a line about 1.6 pixels wide, fainter the larger it is: its weight is 0.55 * (1
    // - 70/190), about 0.35, at radius 70 and about 0.14 at 142.
    for (float ring : {70.f, 104.f, 142.f})
        c = mix(c, accentColour, 0.55f * cover(std::abs(r - ring) - 0.8f) * (1.f - ring / 190.f));
    c = mix(c, creditsColour, 0.18f * std::clamp(1.f - r / 120.f, 0.f, 1.f));
    // Zero on the outline, which crosses the axes 46 pixels beside and 62 above or below the
    // centre; -46 in the centre itself. The scale gives true pixels along x only.
    const float diamond = (std::abs(dx) / 46.f + std::abs(dy) / 62.f - 1.f) * 46.f;
    c = mix(c, dx < 0 && dy < 0 ? creditsLight : creditsColour, cover(diamond));
    c = mix(c, voidColour, 0.6f * cover(std::abs(diamond + 9.f) - 0.7f));
    const int block = static_cast<int>(x) / 24;
    const float height = 10.f + static_cast<float>((block * 37) % 23);
    if (y > imageHeight - height && static_cast<int>(x) % 24 < 20) c = mix(c, hazeColour, 0.9f);
    return c;
}

uint32_t crc32(const std::string& data, size_t from) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = from; i < data.size(); ++i)
        c = table[(c ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}
void put32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((v >> shift) & 0xFF);
}
void chunk(std::string& png, const char* type, const std::string& data) {
    put32(png, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so it starts after the four
    // length bytes.
    const size_t start = png.size();
    png += type;
    png += data;
    put32(png, crc32(png, start));
}

// An RGB image as PNG, its rows in uncompressed deflate blocks.
std::string encodePng(const std::vector<uint8_t>& rows, int width, int height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    // The length is given because the text holds zero bytes; a plain conversion would stop at the
    // first.
    header += std::string("\x08\x02\x00\x00\x00", 5);
    chunk(png, "IHDR", header);
    std::string z = "\x78\x01";
    constexpr size_t maxBlock = 65535;
    uint32_t a = 1, b = 0;
    for (size_t at = 0; at < rows.size(); at += maxBlock) {
        // Each stored block opens with a last-block flag, then its length and the length's
        // complement, low byte first. The 480 by 240 image has 345840 row bytes: five blocks of
        // 65535 and a last one of 18165 (0x46F5), which opens with 01 F5 46 0A B9.
        const size_t n = std::min(maxBlock, rows.size() - at);
        z += static_cast<char>(at + n == rows.size() ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        for (size_t i = at; i < at + n; ++i) {
            z += static_cast<char>(rows[i]);
            // The Adler-32 sums run over the row bytes alone, not the block headers, and are
            // reduced at every byte so that they cannot overflow.
            a = (a + rows[i]) % 65521;
            b = (b + a) % 65521;
        }
    }
    put32(z, (b << 16) | a);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    return png;
}

std::string promoImage() {
    std::vector<uint8_t> rows;
    rows.reserve(static_cast<size_t>(imageHeight) * (imageWidth * 3 + 1));
    for (int y = 0; y < imageHeight; ++y) {
        // PNG wants a filter type before each row; 0 leaves the row's bytes as they are.
        rows.push_back(0);
        for (int x = 0; x < imageWidth; ++x) {
            const Rgb c = pixel(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            for (float v : {c.r, c.g, c.b})
                rows.push_back(static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)));
        }
    }
    return encodePng(rows, imageWidth, imageHeight);
}

constexpr const char* promoHtml = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Zerlinq: Credit Drop</title>
<style>body{background:#070A18;color:#fff;font-family:sans-serif;text-align:center;padding:4em}
h1{color:#FF8FD2}p{color:#A9B4DE}</style></head>
<body><h1>Credit Drop</h1><p>Thanks for stopping by. Your credits are waiting in the game.</p></body></html>
)";

} // namespace

std::optional<Page> promoPage(const std::string& path) {
    const std::string base = std::string(prefix) + std::to_string(promoId);
    if (path == base + ".png") {
        static const std::string image = promoImage();
        return Page{"image/png", image};
    }
    if (path == base + ".html") return Page{"text/html; charset=utf-8", promoHtml};
    return std::nullopt;
}

} // namespace zq::server
