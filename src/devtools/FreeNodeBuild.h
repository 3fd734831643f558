#pragma once
// The makers' tools build for free and at once: a finished node of a type beside a parent, joined to it and
// selected, with the smallest server id that no node holds.
#include <cstdint>

namespace zq {

class NetNode;
enum class NetNodeType : int32_t;

namespace FreeNodeBuild {
// The node built; the parent may refuse the edge when either side is full. Its offset from the parent is a point
// inside the unit sphere from the engine's shared random source, so a caller that seeds it first gets the same
// place again. Selected without sound while it has no server id yet.
NetNode& BuildNextTo(NetNode& parent, NetNodeType type);
NetNode* NodeByServerId(int serverId);
// The selected node one level up at once and selected again, or a toast of what blocks it; false when nothing
// changed.
bool UpgradeSelectedAtOnce();
} // namespace FreeNodeBuild

} // namespace zq
