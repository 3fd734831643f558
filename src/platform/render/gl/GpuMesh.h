#pragma once
// GL buffers of one piece of geometry; renderer-internal (includes GL).
#include <functional>
#include <glm/glm.hpp>
#include <memory>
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

// Per-instance values of an instanced draw, read by the shaders at attribute locations 5 to 13.
struct GpuInstance {
    glm::mat4 model;
    glm::mat3 normal; // inverse transpose of the model's rotation and scale
    glm::vec4 color;
    glm::vec4 emissionGlow; // rgb: emission, a: glow
};

class GpuMesh {
public:
    struct Range {
        uint32_t first = 0, count = 0;
    };
    // Geometry of at most this many vertices keeps a copy on the CPU, so that the renderer can draw many small
    // pieces (labels, links, trails) as one.
    static constexpr size_t kMergeableVertices = 256;

    GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    ~GpuMesh();
    void upload(std::span<const GpuVertex> vertices, std::span<const uint32_t> indices, std::vector<Range> ranges);
    // Like upload, for geometry made anew every frame: `write` puts the vertices and indices straight into the GL
    // buffers, which have room for `vertexRoom` and `indexRoom` of them (made again only when the room changes).
    // Keeps no copy on the CPU, so the geometry is neither merged with other geometry nor drawn as edges.
    void write(size_t vertices, size_t indices, size_t vertexRoom, size_t indexRoom, std::vector<Range> ranges,
               const std::function<void(GpuVertex*, uint32_t*)>& write);
    // Like upload, but geometry equal to what another mesh uploaded this way shares its buffers, so that the
    // renderer can draw both with one instanced call. For static meshes: finding the equal one costs a hash.
    void uploadShared(std::span<const GpuVertex> vertices, std::span<const uint32_t> indices,
                      std::vector<Range> ranges);
    // Draws one range of triangles, or their edges.
    void draw(int range, bool wireframe);
    // Draws one range once per instance, reading the instances from `instanceBuffer` starting at `firstInstance`.
    void drawInstanced(int range, bool wireframe, GLuint instanceBuffer, size_t firstInstance, int instances);
    int rangeCount() const;
    const Range& range(int i) const;
    // Equal for meshes that share their buffers (uploadShared); the renderer batches by it.
    const void* geometry() const { return buffers_.get(); }
    // Numbers the geometry in the order it was made, for sorting by it the same way in every run.
    uint64_t geometrySerial() const;
    // The CPU copy of small geometry (empty for larger), and its triangle list.
    std::span<const GpuVertex> cpuVertices() const;
    std::span<const uint32_t> cpuIndices() const;
    uint64_t version = 0; // of the source last uploaded
    // Made in a context that is gone: needs uploading again.
    bool stale() const;

    struct Buffers;

private:
    void bindForDraw(bool wireframe);
    std::shared_ptr<Buffers> buffers_;
};

} // namespace zq
