#pragma once
// Draws a mesh at its object's transform, submesh i with material slot i (the last slot serves the rest).
#include "platform/render/Drawable.h"
#include "platform/render/Mesh.h"

namespace zq {

class MeshRenderer : public Drawable {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    Bounds worldBounds() const override;

protected:
    void collect(DrawList& list) override;

private:
    std::shared_ptr<Mesh> mesh_;
};

} // namespace zq
