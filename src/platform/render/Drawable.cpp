/*
 * Keeps the list of enabled drawables sorted by creation order and manages material slots.
 * onEnable inserts and onDisable or the destructor removes, with listed_ making repeated calls
 * harmless. Each slot has a matching owned_ flag that tells whether its material is already this
 * drawable's own copy, so both vectors must keep the same length.
 */
#include "platform/render/Drawable.h"

#include <algorithm>

namespace zq {
namespace {

// Never freed: drawables still enabled at exit leave it after other statics have gone.
std::vector<Drawable*>& listed() {
    static auto* drawables = new std::vector<Drawable*>;
    return *drawables;
}

// Finds the first entry not created before d by binary search, which relies on the list staying
// sorted.
auto placeOf(std::vector<Drawable*>& list, const Drawable* d) {
    return std::lower_bound(list.begin(), list.end(), d->creationOrder(),
                            [](const Drawable* x, uint64_t order) { return x->creationOrder() < order; });
}

} // namespace

Drawable::~Drawable() {
    unlist();
}

const std::vector<Drawable*>& Drawable::enabledDrawables() {
    return listed();
}

void Drawable::onEnable() {
    if (listed_) return;
    listed_ = true;
    auto& list = listed();
    // Mostly the newest component of all.
    if (list.empty() || list.back()->creationOrder() < creationOrder())
        list.push_back(this);
    else
        list.insert(placeOf(list, this), this);
}

void Drawable::onDisable() {
    unlist();
}

void Drawable::unlist() {
    if (!listed_) return;
    listed_ = false;
    auto& list = listed();
    auto at = placeOf(list, this);
    // Checks the entry itself, so that a neighbour is never erased in its place.
    if (at != list.end() && *at == this) list.erase(at);
}

void Drawable::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    // New materials count as shared again, so material() will clone them before handing them out.
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Drawable::sharedMaterial(int slot) const {
    return slot >= 0 && slot < materialCount() ? materials_[static_cast<size_t>(slot)] : nullptr;
}

void Drawable::setSharedMaterial(std::shared_ptr<Material> material, int slot) {
    if (slot < 0) return;
    // Grows the slots to fit: setting slot 3 when there is one leaves slots 1 and 2 null. A
    // negative slot is ignored.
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
    // Clones only on the first request; later calls return the same copy, with the changes made to
    // it.
    if (!owned_[i]) {
        materials_[i] = materials_[i]->clone();
        materials_[i]->setName(materials_[i]->name() + " (instance)");
        owned_[i] = true;
    }
    return materials_[i];
}

} // namespace zq
