#include "platform/render/Texture.h"

#include <SDL_image.h>
#include <cstring>
#include <stdexcept>

namespace zq {
namespace {

int bytesPerPixel(Texture::Format f) {
    return f == Texture::Format::RGBA8 ? 4 : 1;
}

std::shared_ptr<Texture> fromSurface(SDL_Surface* loaded, const std::string& what) {
    if (!loaded) throw std::runtime_error("cannot decode image " + what + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw std::runtime_error("cannot convert image " + what);
    std::vector<uint8_t> flipped(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&flipped[static_cast<size_t>(rgba->h - 1 - y) * rgba->w * 4],
                    static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    auto t = Texture::create(rgba->w, rgba->h, Texture::Format::RGBA8, flipped.data());
    SDL_FreeSurface(rgba);
    return t;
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

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    return fromSurface(IMG_Load(path.c_str()), path);
}

std::shared_ptr<Texture> Texture::decode(const std::vector<uint8_t>& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return fromSurface(rw ? IMG_Load_RW(rw, 1) : nullptr, "from memory");
}

const std::shared_ptr<Texture>& Texture::white() {
    static const uint32_t pixel = 0xFFFFFFFFu;
    static std::shared_ptr<Texture> t = create(1, 1, Format::RGBA8, &pixel);
    return t;
}

void Texture::update(int x, int y, int w, int h, const void* pixels) {
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_)
        throw std::out_of_range("texture update outside the texture");
    int bpp = bytesPerPixel(format_);
    auto* src = static_cast<const uint8_t*>(pixels);
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels_[(static_cast<size_t>(y + row) * width_ + x) * bpp],
                    src + static_cast<size_t>(row) * w * bpp, static_cast<size_t>(w) * bpp);
    ++version_;
}

} // namespace zq
