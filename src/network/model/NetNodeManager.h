#pragma once
// The registry of the loaded scene's nodes (list index = node id), their counts, hop-distance searches, the
// topology rules that need the whole graph, picking and bounds; its component runs the force-directed layout.
// The registry is emptied on every scene load. Every graph search re-indexes the registry first and returns
// arrays indexed by node id, with NetNode::kUnreachable for unreachable nodes.
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "core/util/Tuples.h"
#include "network/behaviour/FightAffiliation.h"
#include "network/model/NodeBlockers.h"
#include "network/tables/NetNodeType.h"
#include "platform/scene/Component.h"

namespace zq {

class NetNode;

class NetNodeManager : public Component {
public:
    using NodePair = UnorderedTuple<NetNode*, NetNode*>;

    // Layout tuning, set per scene.
    float repelGuideDist = 8;
    float repelPower = 2;
    float attractGuideDist = 8; // preferred edge length; free radius around a dragging finger
    float attractPower = 2;
    float dragPower = 1;
    float maxNodeSpeed = 1; // units per second, before damping
    float posToRelaxPosLerpKoef = 0.25f;
    glm::vec3 limitNodesPos_Low{-1000, -1000, -1000};
    glm::vec3 limitNodesPos_High{1000, 1000, 1000};
    float compactness = 10;
    float flatness = 1;

    static inline glm::vec3 minNetNodesAABBCorner{-1, -1, -1};
    static inline glm::vec3 maxNetNodesAABBCorner{1, 1, 1};
    static inline float furthestNetNodeDist = 1;
    // Set while a preview copy of a node is built: it neither registers nor counts.
    static inline bool dontRegisterAnyNodes = false;
    static inline std::vector<Ref<NetNode>> allNodes;

    static void RegisterNetNode(NetNode* nn);
    static void UnregisterNetNode(NetNode* nn);
    static void ReindexAllNodes();
    static NetNodeManager& CheckInstance();
    static NetNodeManager* instance();

    static NetNode* coreNode();
    static NetNode* evolverNode();
    static NetNode* compilerNode();
    static NetNode* GetCoreNode() { return coreNode(); }
    static NetNode* GetFirstNodeOfType(NetNodeType type);

    static int numConnectionNodes();
    static void setNumConnectionNodes(int count);
    static int GetNodeTypeCount(NetNodeType type);
    // One cell per member of NetNodeType, indexed by value (Nonexistent last).
    static std::vector<int> GetNodeTypesCount();
    static int NonConnectionNodesCount();
    static int GetUsedBuildersCount();
    static int GetNodesWithStealthAccessCount();
    static int GetNodesOfCertainAffiliationCount(FightAffiliation affil);
    static int GetLibrariesCapacity();
    static bool CompilerReady();
    static bool EvolverReady();
    static bool CanCancelNodeUpgrade(const NetNode* nn);
    // The Connection type's reach: most hops any node may lie from its nearest Connection node.
    static int reach();

    static std::vector<int> DistancesFromNode(const NetNode& origin);
    static std::vector<int> IncreasingDistancesFromAllConnections(const NetNode& origin);
    static std::vector<int> DistancesFromCoreNode();
    // Every node lies on a path from the Core (an empty network counts as whole, one without a Core does not).
    static bool CoreReachesEveryNode();
    // Fills every node's distToNearestConnection along paths avoiding the node and edge to ignore; with a
    // hypothetical node, as if a Connection node hung there.
    static void RecalculateToConnectionDistances(const NetNode* nodeToIgnore = nullptr,
                                                 const std::optional<NodePair>& edgeToIgnore = std::nullopt,
                                                 const NetNode* hypotheticalNodeToConnectConnectionTo = nullptr);
    static bool NetworkStaysInterconnectedAfterEdgeRemoval(NetNode& nnA, NetNode& nnB);
    static NodeRemovalBlocker GetNodeRemovalBlocker(NetNode& nn);
    static bool CanRemoveNode(NetNode& nn) { return GetNodeRemovalBlocker(nn) == NodeRemovalBlocker::None; }

    // The nearest node under a screen point (pixels, origin bottom left) whose side is in the mask.
    static NetNode* GetNetNodeOnScreenPosition(glm::vec2 screenPos, bool onlyPreviouslySelectedNetNodes,
                                               int targetAffiliation);
    // The node whose figure (its pick sphere as the main camera shows it) lies nearest to a screen point, among
    // nodes whose side is in the mask: the point must fall within the figure or a fingertip of its centre, and where
    // two centres are as near, the one in front wins. Unlike the ray's first hit, a node standing behind another
    // is picked where the player sees it. Null when the point is on no node.
    static NetNode* GetNetNodeSeenNearestToScreenPosition(glm::vec2 screenPos, int targetAffiliation);
    // Screen heights within which a tap still reaches a small figure's centre.
    static constexpr float kFingertip = 0.035f;
    // Where a tap reaches the node as the main camera shows it: the centre of its figure (pixels, and its depth)
    // and the radius around it, as the pick above measures them; none behind the camera.
    struct TapArea {
        glm::vec3 centre;
        float radius;
    };
    static std::optional<TapArea> SeenTapArea(const NetNode& node);
    // The same over the given node's neighbours; null for a null node.
    static NetNode* GetNetNodesNeighborOnScreenPosition(glm::vec2 screenPos, const NetNode* node,
                                                        bool onlyPreviouslySelectedNetNodes, int targetAffiliation);
    // Whether the ray through the screen point hits the node's collider.
    static bool NetNodeLocatedOnScreenPosition(glm::vec2 screenPos, const NetNode* testedNode);
    static void ForceNetNodesAABBRecalc();
    static void RefreshAllLevelIndicators();

    // One layout step on the scene's manager; dt in seconds.
    void RelaxNetwork(float dt);
    // Settles a new network: 150 steps.
    static void PreRelaxNetwork();
    static constexpr int kPreRelaxSteps = 150;
    // After the player changes the network (an edge, a node more or fewer): the targets settle at once, by as many
    // steps as a new network takes, while every node is shown where it stood and eases to its new place within a
    // few steps, rather than drifting for seconds under a player who aims at it.
    static void SettleAhead();
    // Longest ray of a pick, world units.
    static constexpr float kPickDistance = 500;

protected:
    void onCreate() override;
    void fixedStep() override;
};

} // namespace zq
