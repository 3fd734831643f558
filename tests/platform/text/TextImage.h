#pragma once
// Draws text layouts onto a CPU image and writes it as a PNG, so tests can look at what the text engine makes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/Text.h"

namespace zq::test {

class TextImage {
public:
    TextImage(int width, int height, glm::vec4 background);
    // Draws a layout with its block's top-left at a pixel.
    void draw(const TextLayout& layout, glm::vec2 topLeft);
    void fill(Rect r, glm::vec4 color);
    glm::vec4 pixel(int x, int y) const;
    int width() const { return width_; }
    int height() const { return height_; }
    // Writes the image; the folder is made when missing.
    void writePng(const std::string& path) const;

private:
    void blend(int x, int y, glm::vec4 color, float coverage);
    int width_, height_;
    std::vector<glm::vec4> pixels_; // rows top to bottom
};

// The folder for images that tests write: build/screens of the source tree.
std::string screensFolder();

} // namespace zq::test
