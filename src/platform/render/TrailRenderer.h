#pragma once
// A ribbon behind a moving object: each frame its position is added (once it has moved minVertexDistance), and
// points older than time() fade out. Width and colour run from the head (start) to the tail (end).
#include <deque>
#include <glm/glm.hpp>

#include "platform/render/Drawable.h"

namespace zq {

class GpuMesh;

class TrailRenderer : public Drawable {
public:
    TrailRenderer();
    ~TrailRenderer() override;

    float time() const { return time_; } // seconds a point lives
    void setTime(float seconds) { time_ = seconds; }
    float minVertexDistance() const { return minDistance_; }
    void setMinVertexDistance(float d) { minDistance_ = d; }
    bool emitting() const { return emitting_; }
    void setEmitting(bool on) { emitting_ = on; }
    float startWidth() const { return startWidth_; }
    float endWidth() const { return endWidth_; }
    void setWidth(float start, float end);
    glm::vec4 startColor() const { return startColor_; }
    glm::vec4 endColor() const { return endColor_; }
    void setColors(glm::vec4 start, glm::vec4 end);
    // Forgets every point (after a jump).
    void clear();
    int pointCount() const { return static_cast<int>(points_.size()); }

    Bounds worldBounds() const override;

protected:
    void onEnable() override;
    void lateFrame() override;
    void collect(DrawList& list) override;

private:
    struct Point {
        glm::vec3 position;
        double time;
    };
    std::deque<Point> points_;
    float time_ = 0.5f, minDistance_ = 0.05f, startWidth_ = 0.1f, endWidth_ = 0;
    glm::vec4 startColor_{1}, endColor_{1, 1, 1, 0};
    bool emitting_ = true;
    std::unique_ptr<GpuMesh> gpu_;
    Bounds bounds_;
};

} // namespace zq
