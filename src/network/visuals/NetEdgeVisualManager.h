#pragma once
// The shown network's edge lines, keyed by the unordered pair of their nodes, and their highlights.
#include <vector>

#include "core/util/Tuples.h"

namespace zq {

class NetNode;
class Material;

class NetEdgeVisualManager {
public:
    using Edge = UnorderedTuple<NetNode*, NetNode*>;

    static inline bool showDefendersEdgeHighlights = false;
    static inline const Material* edgeDefenderHighlightMaterial = nullptr;

    static void RegisterEdge(NetNode& a, NetNode& b);
    static void UnregisterEdge(NetNode& a, NetNode& b);
    static bool EdgeRegistered(NetNode& a, NetNode& b);
    static int registeredEdgeCount();
    // material none: the default highlight; width below 0: the default width.
    static void ShowEdgeHighlight(NetNode& a, NetNode& b, const Material* material = nullptr, float width = -1);
    static void HideEdgeHighlight(NetNode& a, NetNode& b);
    static bool EdgeHighlighted(NetNode& a, NetNode& b);
};

} // namespace zq
