#pragma once
// A node's look: the templates of its indicators, markers and per-level model (one record per node type, set by
// the scene), and, copied per node, the live instances made for the current scene. The node, its fight
// controller and the scenes say what changed by NetNodeVisualIndicatorType flags; only that is refreshed.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "network/visuals/NetNodeVisualIndicatorType.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace zq {

class AdditionalVisualAffiliationIndication;
class AffiliationIndicator;
class ConnectionSlotsIndicator;
class FirewallIndicator;
class InstalledProgramsIndicator;
class LevelIndicator;
class Material;
class NetNode;
class SUBufferIndicator;
class SceneObject;

class NetNodeVisualProperties {
public:
    virtual ~NetNodeVisualProperties();

    // The node's own copy of a type's template; none, or an empty template, gives the default record's look.
    static std::shared_ptr<NetNodeVisualProperties> CreateDuplicateForNode(const NetNodeVisualProperties* source,
                                                                           NetNode& node);
    // The record whose templates serve where a type's record leaves one empty; set with the node settings.
    static inline std::shared_ptr<NetNodeVisualProperties> defaultVisualProps;

    // Template: scales and offsets, and the makers of each part (empty: the part does not exist).
    float bodyRescalingKoef = 1;
    float visualRescalingKoef = 1;
    glm::vec3 visualRescalingPosOffset{0};
    Engine::Template affiliationIndicator_Prefab;
    Engine::Template levelIndicator_Prefab;
    Engine::Template suBufferIndicator_Prefab;
    Engine::Template firewallIndicator_Prefab;
    Engine::Template installedProgramsIndicator_Prefab;
    Engine::Template connectionSlotsIndicator_Prefab;
    Engine::Template selectionIndicator_Prefab;
    Engine::Template highlightIndicator_Prefab;
    Engine::Template buildingInProgressIndicator_Prefab;
    Engine::Template additionalVisual_Prefab;
    std::vector<Engine::Template> additionalVisualPerLevel_Prefab;

    // Per node.
    NetNode* associatedNode = nullptr;
    bool firstRefresh = true;
    bool displayUsed = false;
    Ref<AffiliationIndicator> affiliationIndicator;
    Ref<LevelIndicator> levelIndicator;
    Ref<SUBufferIndicator> suBufferIndicator;
    Ref<FirewallIndicator> firewallIndicator;
    Ref<InstalledProgramsIndicator> installedProgramsIndicator;
    Ref<ConnectionSlotsIndicator> connectionSlotsIndicator;
    Ref<SceneObject> selectionIndicator;
    Ref<SceneObject> highlightIndicator;
    Ref<SceneObject> buildingInProgressIndicator;
    Ref<SceneObject> additionalVisualCurrentLevel;
    int currentLevel = -1;
    Ref<AdditionalVisualAffiliationIndication> additionalVisualAffiliationIndication;
    Ref<SceneObject> codeGateBarrier;

    void CreateVisualComponents(NetNode& node);
    virtual void RefreshVisual(NetNodeVisualIndicatorType indicatorToRefresh);
    void FirstRefresh();
    // Shows a material on the node's display; none gives the display back its own.
    virtual void ShowOnDisplay(const std::shared_ptr<Material>& material);

private:
    SceneObject* place(const Engine::Template& make);
    void createModel();
    float bodyScale_ = 1;
    float modelScale_ = 1;
    glm::vec3 modelOffset_{0};
};

} // namespace zq
