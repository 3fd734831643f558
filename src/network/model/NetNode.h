#pragma once
// One node of a player's network: its type and level, its build or upgrade countdown and builders, its
// neighbours (an edge is the pair of entries in the two nodes' lists) and its server id. It owns its
// administration behaviour, its fight behaviour and its own copy of its type's look.
#include <any>
#include <climits>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/NetRequestException.h"
#include "network/model/NodeBlockers.h"
#include "network/tables/NetNodeType.h"
#include "network/visuals/NetNodeSimpleAnimController.h"
#include "network/visuals/NetNodeVisualIndicatorType.h"
#include "platform/scene/Component.h"

namespace zq {

class NetNodeAdminController;
class NetNodeFightController;
class NetNodeProperties;
class NetNodeVisualProperties;
class Collider;

class NetNode : public Component {
public:
    static constexpr int kUnreachable = INT32_MAX;

    NetNode();
    ~NetNode() override;

    NetNodeProperties* nodeTypeProperties = nullptr;
    std::unique_ptr<NetNodeAdminController> adminCtrl;
    std::unique_ptr<NetNodeFightController> fightCtrl;
    bool buildingInProgress = false;
    int missionEditorBuildTime = 0;
    std::shared_ptr<NetNodeVisualProperties> visualProp;
    // Symmetric; a preview copy holds null entries that only fill its slot count.
    std::vector<Ref<NetNode>> neighbors;
    SceneObject* myTransform = nullptr;
    Ref<Collider> myCollider;
    // Layout state: force of the current step, target, damping in [0, 1], target before the last step.
    glm::vec3 moveForce{0};
    glm::vec3 relaxPos{0};
    float moveTemperature = 0;
    glm::vec3 prevRelaxPos{0};
    bool isKinematic = false;
    int serverId = -1; // -1: created here and not yet confirmed
    int id = -1;       // registry index, valid after NetNodeManager::ReindexAllNodes
    int tempInt = 0;
    int distToNearestConnection = kUnreachable;
    bool isSelected = false;
    Ref<NetNodeSimpleAnimController> animController;
    bool inited = false;

    NetNodeType nodeType() const { return nodeType_internal; }
    void setNodeType(NetNodeType type);
    // Current level: one below the raw level while a build runs, at least 1.
    int level() const;
    // Sets the raw level.
    void setLevel(int rawLevel);
    int levelRaw() const { return level_internal; }
    // Above 0: seconds left of the running build; at or below 0, minus the seconds since it finished. Counts down
    // in real time in administration scenes only.
    float buildTime() const;
    void setBuildTime(float seconds);
    int numBuildersUsed() const { return numBuildersUsed_internal; }
    void setNumBuildersUsed(int builders);
    // 0 when the build starts, 1 when it is done.
    float buildingProgressValue() const;
    int maxNeighbors() const;

    void Init();
    void RemoveFromNetwork();
    void DestroyEdges();
    void AddNeighbor(NetNode* other);
    void RemoveNeighbor(NetNode* other);
    bool HasNeighbor(const NetNode* other) const;
    int NeighborCount() const { return static_cast<int>(neighbors.size()); }

    void SetBuildersCount(int numBuildersToUse);
    void RecalculateBuildTime(int oldBuildersCount, int newBuildersCount);
    void ProcessNetResult_SetBuildersCountForNode(const std::string& res, const NetRequestException* exc,
                                                  const std::any& misc);
    void BuildingJustFinished();
    void CreationOrUpgradeJustStarted();
    bool HasHigherLevel() const;
    NodeUpgradeBlocker GetUpgradeBlocker() const;

    void Select();
    void Deselect();
    void Highlight();
    void Unhighlight();
    // What the highlight indicator shows.
    bool isHighlighted() const { return isHighlighted_; }
    void PlayAnim(NetNodeAnimGroup animGroup);
    void SendAnimInfo(const std::any& info);
    // Tells the node's look what changed; nothing before Init made it.
    void RefreshVisual(NetNodeVisualIndicatorType what);

protected:
    void onCreate() override;
    void fixedStep() override;

private:
    NetNodeType nodeType_internal = NetNodeType::SecurityUnit1;
    int numBuildersUsed_internal = 0;
    float buildTime_internal = 0;
    double buildTime_whenUpdated = 0; // real seconds since start
    int level_internal = 1;
    bool isHighlighted_ = false;
};

class NetNode_Basic : public NetNode {};

} // namespace zq
