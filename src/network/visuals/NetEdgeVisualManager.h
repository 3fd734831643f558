#pragma once
// The shown network's edges: one plain line per edge, highlight lines drawn over edges (taken from a pool of
// hidden ones, last in first out), highlights of every edge within a hop radius of a node, and the line of a
// connection being dragged. Lines are keyed by the unordered pair of their nodes. The scene's manager is made on
// demand as "Zzz_NetEdgeVisualManager"; its lists are emptied when the next scene's manager is made.
#include <glm/glm.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "core/util/Tuples.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class LineRenderer;
class Material;
class NetNode;
class SceneObject;

// One 3D line between two nodes, or between two points set from outside.
class DrawNetEdge : public Component {
public:
    bool positionsSetExternally = false;
    Ref<SceneObject> transformA, transformB;
    float startOffset = 1, endOffset = 1; // length cut off at end A and at end B
    float width = 3;                      // pixels, used when the line is made
    bool inited = false;

    const std::shared_ptr<Material>& material() const { return material_; }
    // Also colours a made line with the material's colour, as 8-bit RGBA.
    void setMaterial(std::shared_ptr<Material> material);
    LineRenderer* vectorLine() const;

    void Init();
    void SetLinePoints();
    void SetLinePositions(glm::vec3 posA, glm::vec3 posB);
    // With both nodes the ends become their objects.
    void SetMaterial(std::shared_ptr<Material> material, NetNode* first, NetNode* second);

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void lateFrame() override;

private:
    void destroyLine();
    std::shared_ptr<Material> material_;
    Ref<LineRenderer> line_;
};

class NetEdgeVisualManager : public Component {
public:
    using Edge = UnorderedTuple<NetNode*, NetNode*>;

    // Scene values.
    bool drawDebugInfo_Inspector = false;
    float edgeWidth = 1.5f;
    std::shared_ptr<Material> edgeMaterial;
    float edgesOffset = 0;
    float edgeHighlightWidth = 1.5f;
    std::shared_ptr<Material> edgeHighlightMaterial;
    float radiusEdgeHighlightWidth = 1.5f;
    std::shared_ptr<Material> radiusEdgeHighlightMaterial;
    std::shared_ptr<Material> activeConnectionMaterial;
    // The highlight of edges between defender nodes in fights, and whether fights show it.
    static inline std::shared_ptr<Material> edgeDefenderHighlightMaterial;
    static inline bool showDefendersEdgeHighlights = false;

    // Made by the first use in a scene when the scene placed none.
    static NetEdgeVisualManager& CheckInstance();
    static NetEdgeVisualManager* instance();
    // The layer of the manager's object, on which every line is drawn; 0 without a manager.
    static int layer();
    static bool drawDebugInfo();

    static void RegisterEdge(NetNode& a, NetNode& b);
    static void UnregisterEdge(NetNode& a, NetNode& b);
    static bool EdgeRegistered(NetNode& a, NetNode& b);
    static int registeredEdgeCount();
    static DrawNetEdge* EdgeLine(NetNode& a, NetNode& b);
    // Material none: the default highlight; width below 0: the default width. Nothing for an edge already
    // highlighted, even with another material.
    static void ShowEdgeHighlight(NetNode& a, NetNode& b, std::shared_ptr<Material> material = nullptr,
                                  float width = -1);
    static void HideEdgeHighlight(NetNode& a, NetNode& b);
    static bool EdgeHighlighted(NetNode& a, NetNode& b);
    static DrawNetEdge* EdgeHighlight(NetNode& a, NetNode& b);
    static void HideAllEdgeHighlights();
    static int hiddenHighlightCount();
    // Every edge that leaves a node at most radius - 1 hops from the origin, outward or sideways, coloured by
    // the nearer end's distance from colorStart to colorEnd.
    static void ShowRadiusEdgesHighlights(NetNode& originNode, int radius, glm::vec4 color);
    static void ShowRadiusEdgesHighlights(NetNode& originNode, int radius, glm::vec4 colorStart, glm::vec4 colorEnd);
    static void HideAllRadiusEdgeHighlights();
    static void UpdateEdgeInProgress(glm::vec3 from, glm::vec3 to);
    static void HideEdgeInProgress();
    static DrawNetEdge* edgeInProgress();
    static void ConnectionActivated(NetNode& a, NetNode& b);
    static void ConnectionDeactivated(NetNode& a, NetNode& b);

protected:
    void onCreate() override;
    void start() override;
    void onDestroy() override;

private:
    bool duplicate_ = false;
};

} // namespace zq
