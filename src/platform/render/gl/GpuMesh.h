#pragma once
// GL buffers of one piece of geometry; renderer-internal (includes GL).
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/render/gl/GlUtil.h"

namespace zq {

// One vertex as the shaders read it. `expand` widens ribbons (x: half width, signed per side) and billboards
// (x, y: offsets along the camera's right and up), in world units or pixels.
struct GpuVertex {
    glm::vec3 position;
    glm::vec3 normal; // ribbons: the line's direction
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 expand{0};
};

class GpuMesh {
public:
    struct Range {
        uint32_t first = 0, count = 0;
    };
    GpuMesh() = default;
    GpuMesh(const GpuMesh&) = delete;
    ~GpuMesh();
    void upload(std::span<const GpuVertex> vertices, std::span<const uint32_t> indices, std::vector<Range> ranges);
    // Draws one range of triangles, or their edges.
    void draw(int range, bool wireframe);
    int rangeCount() const { return static_cast<int>(ranges_.size()); }
    const Range& range(int i) const { return ranges_[static_cast<size_t>(i)]; }
    uint64_t version = 0; // of the source last uploaded
    // Made in a context that is gone: needs uploading again.
    bool stale() const { return vao_ && generation_ != GlContext::generation(); }

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, edgeIbo_ = 0;
    std::vector<Range> ranges_, edgeRanges_;
    std::vector<uint32_t> indices_; // kept for the edges, made when first drawn as wireframe
    bool edgesMade_ = false;
    uint64_t generation_ = 0;
};

} // namespace zq
