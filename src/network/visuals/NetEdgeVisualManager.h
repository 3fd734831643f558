#pragma once
// The shown network's edge lines, keyed by the unordered pair of their nodes, and their highlights.
#include <glm/glm.hpp>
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
    static void HideAllEdgeHighlights();
    static int highlightedEdgeCount();
    // Highlights every edge within `radius` hops of the node, fading from `colorNear` to `colorFar`.
    static void ShowRadiusEdgesHighlights(NetNode& originNode, int radius, glm::vec4 color);
    static void ShowRadiusEdgesHighlights(NetNode& originNode, int radius, glm::vec4 colorNear, glm::vec4 colorFar);
    // The line of the edge being dragged, between two world points.
    static void UpdateEdgeInProgress(glm::vec3 from, glm::vec3 to);
    static void HideEdgeInProgress();
    static bool edgeInProgressShown();
};

} // namespace zq
