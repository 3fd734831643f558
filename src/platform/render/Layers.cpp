/*
 * Maps layer names to numbers through one fixed table, in which an empty name marks a free slot.
 * define adds names to it at run time, and lookups and masks read it.
 */
#include "platform/render/Layers.h"

#include <array>
#include <stdexcept>

namespace zq {
namespace {

std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> n = [] {
        std::array<std::string, Layers::kCount> a;
        a[Layers::kDefault] = "Default";
        a[Layers::kUi] = "UI";
        a[Layers::kNodePreview] = "NodePreview";
        a[Layers::kIgnoreRaycast] = "IgnoreRaycast";
        return a;
    }();
    return n;
}

} // namespace

int Layers::nameToLayer(std::string_view name) {
    // An empty name would otherwise match the first free slot.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names()[i] == name) return i;
    return -1;
}

std::string Layers::layerToName(int layer) {
    return layer >= 0 && layer < kCount ? names()[layer] : std::string();
}

int Layers::define(std::string_view name) {
    if (name.empty()) throw std::invalid_argument("a layer needs a name");
    // Defining a known name again returns its number, so callers needn't check first.
    if (int existing = nameToLayer(name); existing >= 0) return existing;
    // Takes the lowest free number, so the numbers depend on the order of definition. A full table
    // throws.
    for (int i = 0; i < kCount; ++i)
        if (names()[i].empty()) {
            names()[i] = std::string(name);
            return i;
        }
    throw std::runtime_error("no free layer for " + std::string(name));
}

uint32_t Layers::mask(std::initializer_list<std::string_view> list) {
    // An empty list gives 0, which selects no layer.
    uint32_t m = 0;
    for (auto n : list)
        m |= bit(nameToLayer(n));
    return m;
}

} // namespace zq
