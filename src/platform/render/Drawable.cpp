#include "platform/render/Drawable.h"

namespace zq {

void Drawable::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Drawable::sharedMaterial(int slot) const {
    return slot >= 0 && slot < materialCount() ? materials_[static_cast<size_t>(slot)] : nullptr;
}

void Drawable::setSharedMaterial(std::shared_ptr<Material> material, int slot) {
    if (slot < 0) return;
    if (slot >= materialCount()) {
        materials_.resize(static_cast<size_t>(slot) + 1);
        owned_.resize(materials_.size(), false);
    }
    materials_[static_cast<size_t>(slot)] = std::move(material);
    owned_[static_cast<size_t>(slot)] = false;
}

std::shared_ptr<Material> Drawable::material(int slot) {
    if (slot < 0 || slot >= materialCount() || !materials_[static_cast<size_t>(slot)]) return nullptr;
    auto i = static_cast<size_t>(slot);
    if (!owned_[i]) {
        materials_[i] = materials_[i]->clone();
        materials_[i]->setName(materials_[i]->name() + " (instance)");
        owned_[i] = true;
    }
    return materials_[i];
}

} // namespace zq
