// Image files decoded into textures, through SDL_image.
#include "platform/render/Texture.h"

#include <SDL_image.h>
#include <cstring>
#include <stdexcept>

namespace zq {
namespace {

// Takes over the loaded surface and frees it; null stands for a failed load and throws with
// SDL_image's message.
std::shared_ptr<Texture> fromSurface(SDL_Surface* loaded, const std::string& what) {
    if (!loaded) throw std::runtime_error("cannot decode image " + what + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw std::runtime_error("cannot convert image " + what);
    std::vector<uint8_t> flipped(static_cast<size_t>(rgba->w) * rgba->h * 4);
    // SDL stores the top row first and textures the bottom row first, so with 3 rows, row 0 goes
    // to row 2. Copying row by row also drops any padding, as pitch may exceed w * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&flipped[static_cast<size_t>(rgba->h - 1 - y) * rgba->w * 4],
                    static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    auto t = Texture::create(rgba->w, rgba->h, Texture::Format::RGBA8, flipped.data());
    SDL_FreeSurface(rgba);
    return t;
}

} // namespace

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    return fromSurface(IMG_Load(path.c_str()), path);
}

std::shared_ptr<Texture> Texture::decode(const std::vector<uint8_t>& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 has SDL_image close rw itself, also when decoding fails. It reads the bytes in place,
    // so they need to last only for this call.
    return fromSurface(rw ? IMG_Load_RW(rw, 1) : nullptr, "from memory");
}

} // namespace zq
