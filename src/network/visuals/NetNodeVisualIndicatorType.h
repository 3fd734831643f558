/*
 * Gives each part of a node's look one bit of an int32_t, so a caller can join several with
 * operator| and the refresh code can test them one by one with HasIndicator.
 */
#pragma once
// What of a node's look to refresh, as bit flags.
#include <cstdint>

namespace zq {

enum class NetNodeVisualIndicatorType : int32_t {
    None = 0,
    Affiliation = 1,
    SUBuffer = 2,
    Firewall = 4,
    Capacity = 8,
    InstalledPrograms = 16,
    Selection = 32,
    Highlight = 64,
    ConnectionSlots = 128,
    Level = 256,
    BuildingInProgress = 512,
    All = -1,
};

constexpr NetNodeVisualIndicatorType operator|(NetNodeVisualIndicatorType a, NetNodeVisualIndicatorType b) {
    return static_cast<NetNodeVisualIndicatorType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
// True if the two share a bit: Affiliation | Level is 257, which has Level (256) but not Firewall
// (4). All is -1, with every bit set, so it matches each flag except None, which matches nothing.
constexpr bool HasIndicator(NetNodeVisualIndicatorType set, NetNodeVisualIndicatorType flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

} // namespace zq
