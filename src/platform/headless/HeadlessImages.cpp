// A build without back ends decodes no images: a PNG becomes a blank texture of its size, which is all that a
// build that draws nothing needs of it. Anything else is refused as the decoder would refuse it.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/device/Files.h"
#include "platform/render/Texture.h"

namespace zq {
namespace {

std::shared_ptr<Texture> blankOfSize(const uint8_t* bytes, size_t size, const std::string& what) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature, then the header chunk: its length, "IHDR", the width and the height, big-endian.
    if (size < 24 || !std::equal(kSignature, kSignature + 8, bytes) || std::string(bytes + 12, bytes + 16) != "IHDR")
        throw std::runtime_error("cannot decode image " + what + ": not a PNG");
    auto word = [&](size_t at) {
        return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
               static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    const uint32_t width = word(16), height = word(20);
    if (width == 0 || height == 0 || width > 16384 || height > 16384)
        throw std::runtime_error("cannot decode image " + what + ": bad size");
    return Texture::create(static_cast<int>(width), static_cast<int>(height), Texture::Format::RGBA8);
}

} // namespace

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    const auto bytes = Files::read(path);
    if (!bytes) throw std::runtime_error("cannot decode image " + path + ": it cannot be read");
    return blankOfSize(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), path);
}

std::shared_ptr<Texture> Texture::decode(const std::vector<uint8_t>& bytes) {
    return blankOfSize(bytes.data(), bytes.size(), "from memory");
}

} // namespace zq
