/*
 * Keeps one node's state consistent while its build runs, its edges change and it enters or leaves
 * the network. A setter stores the raw value and then passes the consequences on to the visuals,
 * the administration panels and the notifications. A build is stored as a number of seconds plus
 * the moment it was stored, so buildTime() counts down without being updated, and fixedStep sees
 * it reach zero and calls BuildingJustFinished. onCreate only registers the node; Init, at the
 * latest on the first fixedStep, makes its look and starts the controller the scene needs. The
 * type must be set before Init, because the look is copied from that type's properties.
 */
#include "network/model/NetNode.h"

#include <algorithm>
#include <cmath>

#include "administration/NetAdministrationControls.h"
#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/util/DelimitedText.h"
#include "devtools/MissionEditorControls.h"
#include "network/behaviour/NetNodeAdminController.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeSettings.h"
#include "network/visuals/NetEdgeVisualManager.h"
#include "network/visuals/NetNodeVisualProperties.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgramManager.h"
#include "services/NotificationManager.h"
#include "shell/start/AutomaticPlatformServiceLinker.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {
using VI = NetNodeVisualIndicatorType;

bool inAdministration() {
    return SceneTypeMethods::IsAdministration(SceneInfo::GetSceneType());
}
// Builders cannot be moved in the last seconds of a build.
constexpr float minSecondsToChangeBuilders = 5;
// What a build time kept in single precision may lack of a whole second.
constexpr double wholeSecondTolerance = 1e-3;
// A Core that finished less than this long ago still counts one level lower for missions.
constexpr float coreJustFinishedSeconds = 60;
} // namespace

NetNode::NetNode()
    : adminCtrl(std::make_unique<NetNodeAdminController>())
    , fightCtrl(std::make_unique<NetNodeFightController>()) {}

NetNode::~NetNode() = default;

void NetNode::setNodeType(NetNodeType type) {
    nodeType_internal = type;
    nodeTypeProperties = &NetNodeTypeMethods::GetNodeProperties(type);
}

// The raw level is the one being built towards: raw level 4 with 90 seconds left gives 3, and 4
// once the time is up. A new node under construction has raw level 1 and would give 0, so the
// result is held at 1.
int NetNode::level() const {
    return std::max(1, buildTime() > 0 ? level_internal - 1 : level_internal);
}

void NetNode::setLevel(int rawLevel) {
    if (rawLevel == level_internal) return;
    level_internal = rawLevel;
    if (inAdministration()) adminCtrl->NodeLevelChanged();
}

// In administration, 120 stored 45 real seconds ago reads as 75, and after 130 seconds it reads as
// -10, which means finished 10 seconds ago. In other scenes the stored number stays frozen.
float NetNode::buildTime() const {
    if (!inAdministration()) return buildTime_internal;
    return static_cast<float>(buildTime_internal - (Engine::realtimeSinceStartup() - buildTime_whenUpdated));
}

void NetNode::setBuildTime(float seconds) {
    // Remembered before the fields change, because the code below acts on the transition from
    // building to not building.
    bool wasBuilding = buildingInProgress;
    buildTime_internal = seconds;
    buildingInProgress = seconds > 0;
    buildTime_whenUpdated = Engine::realtimeSinceStartup();
    // A running build holds at least one builder and a finished one holds none, so builders in use
    // can be summed over the nodes without looking at their build state.
    numBuildersUsed_internal = buildingInProgress ? std::max(1, numBuildersUsed_internal) : 0;
    if (buildingInProgress || wasBuilding) {
        NotificationManager::RequestNotificationsReplanning();
        // Storing 0 or less on a running build finishes it here. fixedStep would not do it, since
        // buildingInProgress is already false by then.
        if (wasBuilding && seconds <= 0) BuildingJustFinished();
    }
    RefreshVisual(VI::Level | VI::BuildingInProgress);
    if (wasBuilding != buildingInProgress) NetAdministrationControls::NetworkNodesStateChanged();
}

void NetNode::setNumBuildersUsed(int builders) {
    if (builders == numBuildersUsed_internal) return;
    // Without a running build the count is forced to 0, so set the build time first: 3 builders
    // set before the time would be lost, and setBuildTime would then start with 1.
    numBuildersUsed_internal = buildingInProgress ? std::max(1, builders) : 0;
}

float NetNode::buildingProgressValue() const {
    if (!nodeTypeProperties) return 0;
    float full = static_cast<float>(ColumnAt(nodeTypeProperties->buildTime, level_internal));
    // A level built in no time is done; never divide by 0.
    if (full <= 0) return 1;
    // Seconds left times builders is the work left, in the table's one-builder seconds. With a
    // table time of 600, 2 builders and 150 seconds left, progress is 1 - 300 / 600 = 0.5.
    return 1 - buildTime() * static_cast<float>(numBuildersUsed_internal) / full;
}

int NetNode::maxNeighbors() const {
    return nodeTypeProperties ? nodeTypeProperties->maxNeighbors : NetNodeSettings::defaultNodeProps().maxNeighbors;
}

bool NetNode::HasNeighbor(const NetNode* other) const {
    return std::any_of(neighbors.begin(), neighbors.end(), [other](const Ref<NetNode>& n) { return n == other; });
}

// Adds both halves of the edge by calling itself on the other node; the call that comes back stops
// at HasNeighbor. Both slot limits are tested before anything is stored, so a full node on either
// side refuses the whole edge.
void NetNode::AddNeighbor(NetNode* other) {
    if (!other || other == this || HasNeighbor(other)) return;
    if (NeighborCount() >= maxNeighbors()) return;
    // In the nested call the other node already lists this one and may just have filled its last
    // slot. Testing its limit again would refuse the second half and leave the edge one-sided.
    if (!other->HasNeighbor(this) && other->NeighborCount() >= other->maxNeighbors()) return;
    neighbors.emplace_back(other);
    other->AddNeighbor(this);
    NetEdgeVisualManager::RegisterEdge(*this, *other);
    RefreshVisual(VI::ConnectionSlots);
}

void NetNode::RemoveNeighbor(NetNode* other) {
    auto it = std::find_if(neighbors.begin(), neighbors.end(), [other](const Ref<NetNode>& n) { return n == other; });
    // A null argument is refused even if the search matched, so null entries that only fill slots
    // stay in place.
    if (!other || it == neighbors.end()) return;
    // The entry must go before the call on the other node, which calls back here; finding nothing
    // then ends the recursion.
    neighbors.erase(it);
    NetEdgeVisualManager::UnregisterEdge(*this, *other);
    other->RemoveNeighbor(this);
    RefreshVisual(VI::ConnectionSlots);
}

void NetNode::DestroyEdges() {
    // Goes from the back because RemoveNeighbor erases from this same list, and the index is
    // checked again in case the list shrank by more than one. Null entries have no other half and
    // are erased directly.
    for (size_t i = neighbors.size(); i-- > 0;) {
        if (i >= neighbors.size()) continue;
        if (NetNode* n = neighbors[i].get())
            RemoveNeighbor(n);
        else
            neighbors.erase(neighbors.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void NetNode::RemoveFromNetwork() {
    // Edges go first, so no neighbour keeps an entry for this node. It then leaves the registry
    // before the storage limits and indicators are refreshed, so a walk over allNodes no longer
    // meets it.
    DestroyEdges();
    NetNodeManager::UnregisterNetNode(this);
    bool admin = inAdministration();
    if (admin) adminCtrl->NodeRemoved();
    object().destroy();
    if (nodeType_internal == NetNodeType::Connection)
        NetNodeManager::setNumConnectionNodes(NetNodeManager::numConnectionNodes() - 1);
    if (!admin) return;
    if (nodeType_internal == NetNodeType::BitcoinMixer) PlayerInfo::RefreshMaxBitcoinsStorage();
    if (nodeType_internal == NetNodeType::Database) PlayerInfo::RefreshMaxGoldStorage();
    NetAdministrationControls::RefreshPlayerInfoIndicators();
}

void NetNode::SetBuildersCount(int numBuildersToUse) {
    // A node still awaiting its server id cannot be named to the server yet.
    if (serverId < 0) return;
    // Also turns away finished builds, whose time is 0 or negative.
    if (buildTime() <= minSecondsToChangeBuilders || numBuildersToUse == numBuildersUsed_internal) return;
    int freeBuilders = NetAdministrationControls::GetFreeBuildingThreadsCount();
    // Builders already at work here count as available. With 2 here and 3 free, a request for 9
    // gives 5, and a request for 0 gives 1.
    int wanted = numBuildersToUse < 1 ? 1 : std::min(numBuildersToUse, numBuildersUsed_internal + freeBuilders);
    int old = numBuildersUsed_internal;
    if (wanted != numBuildersUsed_internal) numBuildersUsed_internal = buildingInProgress ? std::max(1, wanted) : 0;
    RecalculateBuildTime(old, numBuildersUsed_internal);
    // The node may be removed before the reply arrives. The reference then tests false, and an
    // error is still shown without touching the node.
    Ref<NetNode> self(this);
    NetRequest::NetRequest_setBuildersCountForNode(
        *this, numBuildersUsed_internal,
        [self](const std::string& res, const NetRequestException* exc, const std::any& misc) {
            if (self)
                self->ProcessNetResult_SetBuildersCountForNode(res, exc, misc);
            else if (exc)
                NetRequest::NetRelatedError_Dialog(res, exc);
        });
    NetAdministrationControls::NetworkNodesStateChanged();
    NetAdministrationControls::NumberOfBuildersChanged(*this, numBuildersUsed_internal);
    // For an AI node the program's revive time is the build time, so it has to follow the change.
    // The cast relies on AI node types and their programs sharing numeric values.
    if (NetNodeTypeMethods::IsAI(nodeType_internal))
        if (auto record = NetProgramManager::GetProgramRecord(static_cast<NetProgramType>(nodeType_internal)))
            record->setAiReviveTime(buildTime());
}

void NetNode::RecalculateBuildTime(int oldBuildersCount, int newBuildersCount) {
    if (oldBuildersCount == newBuildersCount || newBuildersCount == 0) return;
    // The server keeps a build's end in whole seconds of the clock both follow: it shares the whole seconds left
    // among the new builders and rounds the share to a whole second. The build ends here at that same second;
    // ending it sooner would show builders free that the server still counts at work.
    const double now = static_cast<double>(Clock::unixMillis()) / 1000.0;
    const double second = std::floor(now);
    // With now at 1000.4 and 99.6 seconds left, the end is second 1100. Single precision may give
    // 99.59999, which would floor to 1099 and lose a second; the tolerance prevents that.
    const double left = std::floor(now + buildTime() + wholeSecondTolerance) - second;
    // Going from 2 to 3 builders with 100 seconds left gives 66.67, rounded to 67. The build then
    // ends at second 1067, and from 1000.4 the stored time is 66.6.
    const double shared = std::round(left * oldBuildersCount / newBuildersCount);
    setBuildTime(static_cast<float>(second + shared - now));
}

void NetNode::ProcessNetResult_SetBuildersCountForNode(const std::string& res, const NetRequestException* exc,
                                                       const std::any&) {
    if (exc) {
        NetRequest::NetRelatedError_Dialog(res, exc);
        return;
    }
    if (!NetNodeTypeMethods::IsAI(nodeType_internal)) return;
    auto sections = Delimited::split(res, '@');
    // A reply with fewer sections passes empty text for the absent ones.
    NetAdministrationControls::RefreshProgramInfosOfReply(sections.size() > 1 ? sections[1] : "",
                                                          sections.size() > 2 ? sections[2] : "");
}

void NetNode::BuildingJustFinished() {
    // Read from the clock again, not assumed. Clearing the flag also keeps fixedStep from calling
    // this again on the next step.
    buildingInProgress = buildTime() > 0;
    if (!buildingInProgress) numBuildersUsed_internal = 0;
    RefreshVisual(VI::Level | VI::BuildingInProgress);
    NetAdministrationControls::NetworkNodesStateChanged();
    // A node loaded while it was being upgraded produces at the new level from now on.
    if (inAdministration() && !buildingInProgress) adminCtrl->NodeLevelChanged();
    switch (nodeType_internal) {
    case NetNodeType::CodeGate:
        RefreshVisual(VI::All);
        return;
    case NetNodeType::Compiler:
        NetProgramManager::ProgramsStatusChanged();
        return;
    case NetNodeType::Core:
        break;
    default:
        return;
    }
    // From here on the node is a Core; the other types have returned.
    Persistence::SetLastKnownCoreLevel(level());
    try {
        PlatformServiceAchievementsManager::CheckAndUpdateObviousAchievements();
    } catch (const std::exception& e) {
        // Logged errors are reported with the player's login; the Core's finish goes on.
        Log::error("achievements of {} failed to update: {}", PlayerInfo::login(), e.what());
    }
    float t = buildTime();
    // The time is negative after the finish, hence the absolute value. A Core that reached level 6
    // twenty seconds ago counts as 5; one found to have finished two minutes ago counts as 6.
    PlayerInfo::coreLevelForMissionAvailabilityEvaluation =
        !buildingInProgress && std::fabs(t) < coreJustFinishedSeconds ? level() - 1 : level();
}

void NetNode::CreationOrUpgradeJustStarted() {
    if (!nodeTypeProperties) return;
    // Experience is credited at the start and read at the raw level, so that level must already be
    // raised when this is called.
    PlayerInfo::setExperience(PlayerInfo::experience() + ColumnAt(nodeTypeProperties->experience, level_internal));
}

bool NetNode::HasHigherLevel() const {
    // Uses the current level, so a node on its way to the last level still has a higher one, and
    // GetUpgradeBlocker can report the running build instead of NoHigherLevel.
    return nodeTypeProperties && level() < nodeTypeProperties->levelCount();
}

NodeUpgradeBlocker NetNode::GetUpgradeBlocker() const {
    using B = NodeUpgradeBlocker;
    // Tested before the editor's exemption, since the tables have no column beyond the last level.
    if (!HasHigherLevel()) return B::NoHigherLevel;
    if (SceneInfo::GetSceneType() == SceneType::MissionEditor_Administration &&
        MissionEditorControls::ignoreLimitations)
        return B::None;
    if (nodeType_internal == NetNodeType::Evolver && NetProgramManager::GetProgramUnderEvolvement())
        return B::EvolverEvolving;
    if (buildingInProgress) return B::IsBeingUpgraded;
    int next = level() + 1;
    // The main prerequisite is a number of Connection nodes for the Core and a Core level for
    // other types, so the same failed test is reported in two ways.
    if (!nodeTypeProperties->MainPrerequisiteMetForLevel(next))
        return nodeType_internal == NetNodeType::Core ? B::NeedsMoreConnectionNodes : B::LowCoreLevel;
    int price = ColumnAt(nodeTypeProperties->price, next);
    if (PlayerInfo::GetCurrencyAmount(ColumnAt(nodeTypeProperties->currency, next)) < price) return B::LowResources;
    if (NetNodeTypeMethods::IsAI(nodeType_internal)) {
        auto record = NetProgramManager::GetProgramRecord(static_cast<NetProgramType>(nodeType_internal));
        if (!record || record->aiReviveTime() > 0) return B::AiProgramReviving;
    }
    return B::None;
}

namespace {
// The node shows and hides its own selection and highlight markers.
void showMarker(SceneObject* marker, bool shown) {
    if (marker) marker->setActive(shown);
}
} // namespace

void NetNode::Select() {
    isSelected = true;
    showMarker(visualProp ? visualProp->selectionIndicator.get() : nullptr, true);
    RefreshVisual(VI::Selection);
    if (inAdministration()) PlayAnim(NetNodeAnimGroup::select);
}

void NetNode::Deselect() {
    // Without this, a node that was never selected would play the deselect animation.
    if (!isSelected) return;
    isSelected = false;
    showMarker(visualProp ? visualProp->selectionIndicator.get() : nullptr, false);
    RefreshVisual(VI::Selection);
    if (inAdministration()) PlayAnim(NetNodeAnimGroup::deselect);
}

void NetNode::Highlight() {
    isHighlighted_ = true;
    showMarker(visualProp ? visualProp->highlightIndicator.get() : nullptr, true);
    RefreshVisual(VI::Highlight);
}
void NetNode::Unhighlight() {
    isHighlighted_ = false;
    showMarker(visualProp ? visualProp->highlightIndicator.get() : nullptr, false);
    RefreshVisual(VI::Highlight);
}

void NetNode::PlayAnim(NetNodeAnimGroup animGroup) {
    if (animController) animController->PlayAnims(animGroup);
}
void NetNode::SendAnimInfo(const std::any& info) {
    if (animController) animController->SendInfo(info);
}

void NetNode::RefreshVisual(NetNodeVisualIndicatorType what) {
    if (visualProp) visualProp->RefreshVisual(what);
}

void NetNode::Init() {
    if (inited) return;
    inited = true;
    if (!nodeTypeProperties) setNodeType(nodeType_internal);
    visualProp = NetNodeVisualProperties::CreateDuplicateForNode(nodeTypeProperties->visualProps.get(), *this);
    SceneType scene = SceneInfo::GetSceneType();
    bool admin = SceneTypeMethods::IsAdministration(scene);
    if (admin) {
        adminCtrl->Init(*this);
        fightCtrl->InitAffiliation_Administration(*this);
    } else if (SceneTypeMethods::PureFight(scene)) {
        fightCtrl->Init(*this);
    }
    // Edges attached before Init are registered again here, so RegisterEdge can be called several
    // times for one edge.
    for (auto& n : neighbors)
        if (n) NetEdgeVisualManager::RegisterEdge(*this, *n);
    RefreshVisual(VI::All);
    // Equal targets mean no last movement, so the layout's first step sees no reversal.
    relaxPos = prevRelaxPos = object().position();
    // A Connection node is counted when it is initialised, not when it is registered;
    // RemoveFromNetwork takes it off again.
    if (nodeType_internal == NetNodeType::Connection)
        NetNodeManager::setNumConnectionNodes(NetNodeManager::numConnectionNodes() + 1);
    if (admin) {
        if (nodeType_internal == NetNodeType::BitcoinMixer) PlayerInfo::RefreshMaxBitcoinsStorage();
        if (nodeType_internal == NetNodeType::Database) PlayerInfo::RefreshMaxGoldStorage();
        NetAdministrationControls::RefreshPlayerInfoIndicators();
    }
    NetAdministrationControls::NetworkNodesStateChanged();
}

// The type may still be set after this, so what depends on it waits for Init.
void NetNode::onCreate() {
    myTransform = &object();
    relaxPos = object().position();
    if (!myCollider) myCollider = object().getComponent<Collider>();
    NetNodeManager::RegisterNetNode(this);
}

void NetNode::fixedStep() {
    if (!inited) Init();
    if (inAdministration()) adminCtrl->FUpdate(static_cast<float>(Engine::deltaTime()));
    // Only administration scenes reach the finish by countdown, as buildTime() stands still
    // elsewhere.
    if (buildingInProgress && buildTime() <= 0) BuildingJustFinished();
}

} // namespace zq
