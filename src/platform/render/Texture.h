#pragma once
// A 2D texture. Pixels live on the CPU until a GL context draws it, so the game runs the same without a window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zq {

class Texture {
public:
    enum class Format { RGBA8, Alpha8 };
    enum class Filter { Linear, Nearest };
    enum class Wrap { Clamp, Repeat };

    // pixels may be null (cleared to zero); rows go bottom to top.
    static std::shared_ptr<Texture> create(int width, int height, Format format, const void* pixels = nullptr);
    // Decodes an image file or bytes; throws with a clear message when it cannot.
    static std::shared_ptr<Texture> load(const std::string& path);
    static std::shared_ptr<Texture> decode(const std::vector<uint8_t>& bytes);
    // A 1x1 white texture.
    static const std::shared_ptr<Texture>& white();

    ~Texture();
    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    void setFilter(Filter f) { filter_ = f; }
    void setWrap(Wrap w) { wrap_ = w; }
    Filter filter() const { return filter_; }
    Wrap wrap() const { return wrap_; }
    // Replaces a rectangle of pixels; uploaded before the next draw.
    void update(int x, int y, int w, int h, const void* pixels);
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    uint64_t version() const { return version_; }

    // For the renderer: the GL name, created or refreshed on demand (needs a current context).
    uint32_t glName();

private:
    Texture() = default;
    int width_ = 0, height_ = 0;
    Format format_ = Format::RGBA8;
    Filter filter_ = Filter::Linear;
    Wrap wrap_ = Wrap::Clamp;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    uint64_t uploaded_ = 0;
    uint32_t gl_ = 0;
    uint64_t glGeneration_ = 0; // of the context that made gl_
};

} // namespace zq
