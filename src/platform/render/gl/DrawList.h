#pragma once
// What one camera draws this frame, gathered from the drawables and sorted; renderer-internal.
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"

namespace zq {

class Camera;
class GpuMesh;

enum class VertexMode { Mesh = 0, Ribbon = 1, Billboard = 2 };

struct DrawItem {
    GpuMesh* gpu = nullptr;
    int range = 0;
    Material* material = nullptr;
    Texture* texture = nullptr;      // overrides the material's "_MainTex" (text pages)
    Texture* drawnTexture = nullptr; // the override, else the material's (null: white)
    glm::mat4 model{1};
    VertexMode mode = VertexMode::Mesh;
    int shading = 0; // 0 lit, 1 unlit, 2 emissive
    bool pixelWidth = false;
    float distance = 0; // from the camera to the bounds' centre
    Bounds bounds;      // in world space
    int sortingOrder = 0;
    uint64_t sequence = 0; // order of adding, for stable sorting
};

class DrawList {
public:
    const Camera* camera = nullptr;
    glm::vec3 cameraPosition{0}, cameraForward{0, 0, 1};
    int64_t frame = 0;
    std::vector<DrawItem> items;

    void clear() { items.clear(); }
    void gather(Drawable& d) { d.collect(*this); }
    // Adds a draw of one range of the geometry with a material (skipped when null).
    void add(const Drawable& owner, GpuMesh& gpu, int range, Material* material, const glm::mat4& model,
             const Bounds& worldBounds, VertexMode mode = VertexMode::Mesh, bool pixelWidth = false,
             Texture* texture = nullptr);
    // Opaque ones first (queue, then alike draws together, each front to back), then the others (queue, then back
    // to front), stably.
    void sort();
};

} // namespace zq
