/*
 * Places a mesh in the world through its object's transform: the same matrix gives the bounds used
 * for culling and the model matrix queued with each submesh.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/gl/DrawList.h"
#include "platform/render/gl/GpuMesh.h"
#include "platform/scene/SceneObject.h"

namespace zq {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
    setSharedMaterial(std::move(material));
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh_) return {object().position(), glm::vec3(0)};
    return mesh_->bounds().transformed(object().localToWorld());
}

void MeshRenderer::collect(DrawList& list) {
    if (!mesh_ || mesh_->positions().empty() || materialCount() == 0) return;
    GpuMesh& gpu = mesh_->gpu();
    const glm::mat4& model = object().localToWorld();
    Bounds world = mesh_->bounds().transformed(model);
    for (int i = 0; i < gpu.rangeCount(); ++i) {
        // The early return leaves at least one slot, so the index cannot become -1. With 2 slots,
        // ranges 0 to 3 take slots 0, 1, 1, 1.
        Material* m = sharedMaterial(std::min(i, materialCount() - 1)).get();
        list.add(*this, gpu, i, m, model, world);
    }
}

} // namespace zq
