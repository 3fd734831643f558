#pragma once
// Base of the components that draw in 3D: mesh, line, trail and particle renderers and 3D text. A drawable is
// drawn by every camera whose layer mask holds its object's layer, while it is enabled and its object active.
// It has material slots (one per submesh for meshes); slots hold shared materials, and material(i) swaps in
// this drawable's own copy the first time it is asked for, so changing it changes no other drawable.
#include <memory>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace zq {

class DrawList;

class Drawable : public Component {
public:
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> sharedMaterial(int slot = 0) const;
    void setSharedMaterial(std::shared_ptr<Material> material, int slot = 0);
    // This drawable's own copy of a slot's material (null for an empty slot).
    std::shared_ptr<Material> material(int slot = 0);
    int materialCount() const { return static_cast<int>(materials_.size()); }

    // Later orders draw later among otherwise equal transparent items.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }

    // Bounds in world space of what is drawn (empty extents when nothing is).
    virtual Bounds worldBounds() const = 0;

protected:
    friend class DrawList;
    // Adds what this drawable draws for one camera.
    virtual void collect(DrawList& list) = 0;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
    int sortingOrder_ = 0;
};

} // namespace zq
