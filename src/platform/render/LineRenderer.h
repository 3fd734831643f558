#pragma once
// A 3D line through points: a flat ribbon that always faces the camera, with a width and a colour that run from
// the start to the end, and the material's texture along it (stretched once, or tiled every width).
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Drawable.h"

namespace zq {

class GpuMesh;

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Drawable {
public:
    LineRenderer();
    ~LineRenderer() override;

    const std::vector<glm::vec3>& positions() const { return points_; }
    void setPositions(std::vector<glm::vec3> points);
    void setPosition(int index, glm::vec3 p); // throws for a bad index
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Points in world space (default) or in the object's space.
    bool useWorldSpace() const { return worldSpace_; }
    void setUseWorldSpace(bool on);
    bool loop() const { return loop_; }
    void setLoop(bool on);

    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void setWidth(float start, float end);
    void setWidth(float width) { setWidth(width, width); }
    // Widths in pixels on screen (edge lines) rather than world units.
    bool widthInPixels() const { return pixels_; }
    void setWidthInPixels(bool on);
    glm::vec4 startColor() const { return startColor_; }
    glm::vec4 endColor() const { return endColor_; }
    void setColors(glm::vec4 start, glm::vec4 end);
    void setColor(glm::vec4 c) { setColors(c, c); }
    LineTextureMode textureMode() const { return textureMode_; }
    void setTextureMode(LineTextureMode mode);

    Bounds worldBounds() const override;

protected:
    void collect(DrawList& list) override;

private:
    void rebuild();
    std::vector<glm::vec3> points_;
    bool worldSpace_ = true, loop_ = false, pixels_ = false, dirty_ = true;
    float startWidth_ = 0.1f, endWidth_ = 0.1f;
    glm::vec4 startColor_{1}, endColor_{1};
    LineTextureMode textureMode_ = LineTextureMode::Stretch;
    std::unique_ptr<GpuMesh> gpu_;
    Bounds bounds_;
    size_t indexCount_ = 0;
};

} // namespace zq
