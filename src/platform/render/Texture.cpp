/*
 * Keeps a texture's pixels in CPU memory and makes no GL calls. Each update raises version_, which
 * glName compares with the version it last uploaded to learn that the GL copy is out of date.
 */
#include "platform/render/Texture.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace zq {
namespace {

int bytesPerPixel(Texture::Format f) {
    return f == Texture::Format::RGBA8 ? 4 : 1;
}

} // namespace

std::shared_ptr<Texture> Texture::create(int width, int height, Format format, const void* pixels) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        throw std::invalid_argument("bad texture size " + std::to_string(width) + "x" + std::to_string(height));
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = width;
    t->height_ = height;
    t->format_ = format;
    size_t size = static_cast<size_t>(width) * height * bytesPerPixel(format);
    t->pixels_.assign(size, 0);
    if (pixels) std::memcpy(t->pixels_.data(), pixels, size);
    return t;
}

const std::shared_ptr<Texture>& Texture::white() {
    // Four equal bytes, so the byte order of the machine makes no difference.
    static const uint32_t pixel = 0xFFFFFFFFu;
    static std::shared_ptr<Texture> t = create(1, 1, Format::RGBA8, &pixel);
    return t;
}

void Texture::update(int x, int y, int w, int h, const void* pixels) {
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_)
        throw std::out_of_range("texture update outside the texture");
    int bpp = bytesPerPixel(format_);
    auto* src = static_cast<const uint8_t*>(pixels);
    // Source rows are packed w pixels apart, target rows width_ apart. In an RGBA8 texture 8 wide,
    // a rectangle at (2, 1) starts at byte (1 * 8 + 2) * 4 = 40.
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[(static_cast<size_t>(y + row) * width_ + x) * bpp],
                    src + static_cast<size_t>(row) * w * bpp, static_cast<size_t>(w) * bpp);
    ++version_;
}

} // namespace zq
