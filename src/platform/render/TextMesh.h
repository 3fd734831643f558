#pragma once
// Text in the scene, laid out by the text engine and drawn as glyph quads in the object's xy plane (facing -z,
// towards a camera that looks along +z), or turned to face the camera.
#include <string>

#include "platform/render/Drawable.h"
#include "platform/text/Text.h"

namespace zq {

class GpuMesh;

class TextMesh : public Drawable {
public:
    TextMesh();
    ~TextMesh() override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const TextStyle& style() const { return style_; }
    void setStyle(const TextStyle& style);
    // World units per text pixel.
    float characterSize() const { return characterSize_; }
    void setCharacterSize(float worldPerPixel);
    // The point of the block that sits on the object: (0.5, 0.5) its centre, (0, 1) its top left.
    glm::vec2 anchor() const { return anchor_; }
    void setAnchor(glm::vec2 anchor);
    bool faceCamera() const { return faceCamera_; }
    void setFaceCamera(bool on) { faceCamera_ = on; }
    // Size of the block in world units.
    glm::vec2 size() const;

    Bounds worldBounds() const override;

protected:
    void collect(DrawList& list) override;

private:
    void rebuild();
    void releaseLayout();
    std::string text_;
    TextStyle style_;
    float characterSize_ = 0.01f;
    glm::vec2 anchor_{0.5f};
    bool faceCamera_ = false, dirty_ = true;
    // What layout_ was made from, to hand it back by when the text moves on or the mesh goes.
    std::shared_ptr<const TextLayout> layout_;
    std::string layoutText_;
    TextStyle layoutStyle_;
    std::vector<std::unique_ptr<GpuMesh>> pages_;
    std::vector<int> pageIds_;
    Bounds localBounds_;
};

} // namespace zq
