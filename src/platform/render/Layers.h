#pragma once
// Named layers of scene objects (0..31). Cameras draw and ray casts hit the layers in their masks.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zq::Layers {

constexpr int kCount = 32;
constexpr int kDefault = 0;
constexpr int kUi = 1;
constexpr int kNodePreview = 2; // seen only by the preview cameras of windows
constexpr int kIgnoreRaycast = 3;
constexpr uint32_t kEverything = ~0u;
constexpr uint32_t kDefaultRaycastLayers = kEverything & ~(1u << kIgnoreRaycast);

constexpr uint32_t bit(int layer) {
    return layer >= 0 && layer < kCount ? 1u << layer : 0u;
}

// "Default", "UI", "NodePreview", "IgnoreRaycast" and those defined by the game; -1 for an unknown name.
int nameToLayer(std::string_view name);
// "" for a layer without a name.
std::string layerToName(int layer);
// Gives a name to the next free layer and returns it; an existing name returns its layer. Throws when all are taken.
int define(std::string_view name);
// The mask of the named layers; unknown names add nothing.
uint32_t mask(std::initializer_list<std::string_view> names);

} // namespace zq::Layers
