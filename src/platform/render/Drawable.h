#pragma once
// Base of the components that draw in 3D: mesh, line, trail and particle renderers and 3D text. A drawable is
// drawn by every camera whose layer mask holds its object's layer, while it is enabled and its object active.
// It has material slots (one per submesh for meshes); slots hold shared materials, and material(i) swaps in
// this drawable's own copy the first time it is asked for, so changing it changes no other drawable.
// The renderer reads the drawables to draw from one list, kept as they are enabled and disabled: a subclass that
// overrides onEnable or onDisable calls this class's first.
#include <memory>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace zq {

class DrawList;

class Drawable : public Component {
public:
    ~Drawable() override;

    // Every drawable that is enabled on an active object (onEnable ran, onDisable not since), in creation order.
    // One that is destroyed stays until its onDisable runs at the end of the frame, though no longer activeAndEnabled.
    static const std::vector<Drawable*>& enabledDrawables();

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
    void onEnable() override;
    void onDisable() override;
    // Adds what this drawable draws for one camera.
    virtual void collect(DrawList& list) = 0;

private:
    void unlist();
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
    int sortingOrder_ = 0;
    bool listed_ = false; // in enabledDrawables()
};

} // namespace zq
