/*
 * Records a session of network building as text items separated by "@", or plays one back from a
 * file. When recording, the overridden administration actions do their work and call
 * TrailerAppendAction, which adds the elapsed wait, the item and changed node positions;
 * SaveTrailer writes them out. In playback, LoadTrailer reads the file, builds the network and
 * starts TrailerPlayback, which sends the items through the same actions while frame moves the
 * camera. TrailerAppendAction does nothing in playback, so played items are not recorded again.
 * Both modes depend on loaded_, set once the network is built.
 */
#include "devtools/TrailerRecorderControls.h"

#include <cmath>
#include <filesystem>

#include "administration/Ngui_Administration_FillCurrencyButton.h"
#include "administration/Ngui_Administration_NodeMenu.h"
#include "core/state/EconomyUtils.h"
#include "core/state/PlayerInfo.h"
#include "core/util/DelimitedText.h"
#include "devtools/EditModeButtons.h"
#include "devtools/FreeNodeBuild.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeProperties.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Files.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgramManager.h"
#include "services/skins/SkinManager.h"
#include "shell/input/CameraManipulation_final01.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_GenericToastMessage.h"

namespace zq {

namespace {
using Toast = Ngui_GenericToastMessage::ToastType;
// The builders a take may use at once.
constexpr int kTrailerBuilders = 5;
// Seconds before the network is built, after the scene's first frame.
constexpr double kLoadDelay = 0.5;
constexpr int32_t kSeedFactor = 213127, kSeedModulus = 312, kSeedScale = 413;

// Halves go to the even neighbour.
int nearest(double value) {
    return static_cast<int>(std::nearbyint(value));
}
const char* constructionBlockerName(NodeConstructionBlocker blocker) {
    switch (blocker) {
    case NodeConstructionBlocker::None:
        return "None";
    case NodeConstructionBlocker::LowResources:
        return "LowResources";
    case NodeConstructionBlocker::TooManyNodes:
        return "TooManyNodes";
    case NodeConstructionBlocker::LowCoreLevel:
        return "LowCoreLevel";
    case NodeConstructionBlocker::NoInstancesLeft:
        return "NoInstancesLeft";
    }
    return "Unknown";
}
std::string zoomText(float value) {
    return Delimited::formatFloat(value);
}
// Why an item of the action line cannot be played, if it cannot: the items that name nodes or a node type must
// carry numbers, and a type must be one the network knows.
std::optional<std::string> damagedItem(const std::string& item) {
    if (item.empty()) return std::nullopt; // ends playback
    const auto f = Delimited::split(item, ',');
    const std::string& code = f[0];
    // Selecting and building carry one number, connecting carries two, and other codes need none.
    // So "cc,4" lacks a field and "b,x" holds no number.
    const size_t numbers = code == "s" || code == "b" ? 1 : code == "cc" ? 2 : 0;
    if (f.size() < numbers + 1) return "an item lacks a field";
    for (size_t i = 1; i <= numbers; ++i)
        if (!Delimited::parseInt(f[i])) return "an item holds no number";
    if (code == "b") {
        // The loop above has already parsed this field, so it can be read without another test.
        const int type = *Delimited::parseInt(f[1]);
        if (type < 0 || type >= kNetNodeTypesWithRecords) return "an item names no node type";
    }
    return std::nullopt;
}
} // namespace

// Without a live instance the answer is Record.
TrailerRecorderControls::TrailerMode TrailerRecorderControls::trailerMode_() {
    return instance ? instance->trailerMode : TrailerMode::Record;
}

// The same parent id gives the same seed in recording and playback. The products are taken
// unsigned, so a large id wraps round instead of overflowing. Id 1 gives 213127 % 312 = 31 and 31
// * 413 = 12803; a negative remainder keeps its sign.
int32_t TrailerRecorderControls::BuildOffsetSeed(int32_t parentServerId) {
    const auto product =
        static_cast<int32_t>(static_cast<uint32_t>(parentServerId) * static_cast<uint32_t>(kSeedFactor));
    const int32_t remainder = product % kSeedModulus;
    return static_cast<int32_t>(static_cast<uint32_t>(remainder) * static_cast<uint32_t>(kSeedScale));
}

// The id follows the folder directly, so trailersFolder has to end with a slash, as start arranges
// when it fills the field.
std::string TrailerRecorderControls::TrailerPath(int id) const {
    return trailersFolder + std::to_string(id) + kExtension;
}

// Every change of the text goes through here, so the copy that SaveTrailer writes stays equal to
// it and the clock for the next wait restarts.
void TrailerRecorderControls::setTrailerStr(const std::string& text) {
    trailerStr_ = text;
    recordedActions = text;
    lastTimeTrailerStrUpdated = static_cast<float>(Engine::time());
}

void TrailerRecorderControls::start() {
    instance = this;
    automatedActionInProgress = false;
    if (trailersFolder.empty())
        trailersFolder = (trailersFolderSetting.empty() ? Files::dataFolder() : trailersFolderSetting) + "/";
    DeselectAllNetNodes();
    if (!cam) cam = Ref<CameraManipulation_final01>(Engine::findObjectOfType<CameraManipulation_final01>());
    cameraControl = cam;
    if (trailerMode == TrailerMode::Playback)
        for (const Ref<SceneObject>& o : elementsToHideDuringPlayback)
            if (o) o->setActive(false);
    WireEditModeButtons(*this);
    // The rest of the set-up runs in this routine, which first lets the frame end and then waits
    // kLoadDelay.
    startRoutine(LoadTrailer());
    SkinManager::RefreshActSkin(skin);
}

void TrailerRecorderControls::onDestroy() {
    // A scene left before its network was built has nothing worth keeping, so loaded_ guards the
    // save.
    if (trailerMode == TrailerMode::Record && loaded_) SaveTrailer();
    // Cleared only if it still points here, so a newer instance that has registered itself stays
    // reachable.
    if (instance == this) instance = nullptr;
    automatedActionInProgress = false;
    NetAdministrationControls::onDestroy();
}

Routine TrailerRecorderControls::LoadTrailer() {
    co_await Wait::endOfFrame();
    co_await Wait::seconds(kLoadDelay);
    if (trailerMode == TrailerMode::Playback) {
        LoadTrailerFromFile();
        NetBuilder::BuildNet(playbackActions);
        // Without waits the zoom speed is 0 and the zoom would never leave its start, so it begins
        // at the end value.
        actCamZoomDuringPlayback = noWaits_ ? camZoomStartEnd.y : camZoomStartEnd.x;
        actCamRotDuringPlayback = {camRotX, camRotY};
        if (cam) {
            cam->SetTargetZoom(camZoomStartEnd.x);
            cam->SetTargetRot(actCamRotDuringPlayback.x, actCamRotDuringPlayback.y);
        }
    } else {
        const std::string net = recording_Nodes + "@" + recording_Topology;
        NetBuilder::BuildNet(net);
        Camera* main = Camera::main();
        // The starting zoom is the camera's distance from its parent's origin.
        camZoomStartEnd.x = main ? glm::length(main->object().localPosition()) : 0;
        // The network text opens the recording, and setting it starts the clock, so the first wait
        // is counted from here.
        setTrailerStr(net);
    }
    for (const Ref<NetNode>& n : NetNodeManager::allNodes)
        if (n) n->missionEditorBuildTime = std::abs(nearest(n->buildTime()));
    NetProgramManager::ClearProgramRecords();
    netReady = true;
    netManipulationDisabled = false;
    if (nguiProgramsButton) nguiProgramsButton->setActive(false);
    PlayerInfo::setNumBuilders(kTrailerBuilders);
    SceneInfo::SceneReady();
    if (cam) {
        NetNodeManager::ForceNetNodesAABBRecalc();
        cam->Reset();
    }
    // Set last, because frame moves the playback camera and onDestroy saves a recording only once
    // this is true.
    loaded_ = true;
    if (trailerMode == TrailerMode::Playback) startRoutine(TrailerPlayback());
}

void TrailerRecorderControls::frame() {
    if (trailerMode == TrailerMode::Playback) {
        if (!loaded_) return;
        const auto dt = static_cast<float>(Engine::deltaTime());
        // The zoom grows with frame time and is capped at its end value when handed to the camera,
        // while the rotation runs on without a limit.
        actCamZoomDuringPlayback += dt * camZoomoutSpeed * alterZoomSpeedMultiplier;
        actCamRotDuringPlayback.x += camRotXSpeed * dt;
        actCamRotDuringPlayback.y += camRotYSpeed * dt;
        if (cam) {
            cam->SetTargetZoom(std::min(actCamZoomDuringPlayback, camZoomStartEnd.y));
            cam->SetTargetRot(actCamRotDuringPlayback.x, actCamRotDuringPlayback.y);
        }
        // Playback returns before the base class handles its gestures.
        return;
    }
    if (forceOutputReprintNow) {
        // Each request writes a new file under a new id, so the flag is cleared to get one save
        // per request.
        SaveTrailer();
        forceOutputReprintNow = false;
    }
    // The administration's own gestures: hold to drag a connection, click to select or collect.
    NetAdministrationControls::frame();
}

void TrailerRecorderControls::TrailerAppendDelay() {
    // The wait is counted in whole tenths of a second: 2.34 seconds become 23 and are written as
    // "@w,2.3". Less than half a tenth rounds to 0 and adds no item.
    const int n = nearest((Engine::time() - static_cast<double>(lastTimeTrailerStrUpdated)) * 10.0);
    if (n > 0) setTrailerStr(trailerStr_ + "@w," + std::to_string(n / 10) + "." + std::to_string(n % 10));
}

void TrailerRecorderControls::TrailerAppendAction(const std::string& action, const std::string* primary,
                                                  const std::string* secondary) {
    if (trailerMode == TrailerMode::Playback) return;
    // A selected node with server id -1 leaves no item, since playback finds nodes by their server
    // id.
    if (action == "s" && primary && *primary == "-1") return;
    // The wait has to precede the item, and it has to be measured before setTrailerStr restarts
    // the clock.
    TrailerAppendDelay();
    std::string item = "@" + action;
    if (primary) item += "," + *primary;
    if (secondary) item += "," + *secondary;
    setTrailerStr(trailerStr_ + item);
    for (const Ref<NetNode>& n : NetNodeManager::allNodes) {
        if (!n) continue;
        const glm::vec3 p = n->object().position();
        // Positions are rounded to whole units, and a record is added only if a node's rounded
        // position differs from its last one. A node moving from 2.1 to 2.4 adds nothing; at 2.6
        // it adds a record with 3.
        Triplet<int, int, int> at(nearest(p.x), nearest(p.y), nearest(p.z));
        auto it = lastUsedPositionsForIndidvidualNodes.find(n->serverId);
        if (it != lastUsedPositionsForIndidvidualNodes.end() && it->second == at) continue;
        nodePositions.emplace_back(trailerActionId, n->serverId, at.item1, at.item2, at.item3);
        lastUsedPositionsForIndidvidualNodes[n->serverId] = at;
    }
    // Only actions raise this number, waits do not; playback counts the same way, so that position
    // records meet their actions.
    ++trailerActionId;
}

// A missing id file and an unreadable one give the same empty result: SaveTrailer then starts from
// 1, and LoadTrailerFromFile keeps the id it was given.
std::optional<int> TrailerRecorderControls::ReadLastId() const {
    const std::string path = trailersFolder + kLastIdFile;
    if (!Files::exists(path)) return std::nullopt;
    auto text = Files::read(path);
    auto id = text ? Delimited::parseInt(*text) : std::nullopt;
    if (!id) {
        Log::debug("Err reading/parsing: {} holds no trailer id", path);
        return std::nullopt;
    }
    return id;
}

std::optional<std::string> TrailerRecorderControls::SaveTrailer() {
    // An id whose file exists is never written over, whatever the id file says.
    int id = ReadLastId().value_or(0) + 1;
    // A negative number in the id file would give an id below 1: -5 leads to -4, which is raised
    // to 1.
    if (id < 1) id = 1;
    while (Files::exists(TrailerPath(id)))
        ++id;
    recordedNodePositions.clear();
    // Each record holds the action number, the server id and x, y, z, joined by ";" without one at
    // the end.
    for (size_t i = 0; i < nodePositions.size(); ++i) {
        const auto& r = nodePositions[i];
        recordedNodePositions +=
            (i ? ";" : "") + fmt::format("{},{},{},{},{}", r.item1, r.item2, r.item3, r.item4, r.item5);
    }
    Files::createFolder(trailersFolder);
    camZoomStartEnd.y = cam ? cam->zoomLimits.y : camZoomStartEnd.y;
    std::string path = TrailerPath(id);
    // Three lines in a fixed order: actions, positions, start and end zoom. LoadTrailerFromFile
    // reads them by index.
    const std::string text = recordedActions + "\n" + recordedNodePositions + "\n" + zoomText(camZoomStartEnd.x) + "," +
                             zoomText(camZoomStartEnd.y) + "\n";
    // A failed write logs its path and reason.
    if (!Files::write(path, text)) return std::nullopt;
    // Written only after the trailer itself, so a failed write does not move the last id to a file
    // that does not exist.
    Files::write(trailersFolder + kLastIdFile, std::to_string(id));
    Log::info("trailer written to {}", path);
    return path;
}

// Checks the whole file before it sets any playback field, so a damaged file leaves the earlier
// actions, positions and zoom in place. TrailerPlayback reads the position numbers without testing
// them and relies on the checks made here.
bool TrailerRecorderControls::LoadTrailerFromFile() {
    // A negative id asks for the trailer saved last.
    if (trailerIdToLoad < 0)
        if (auto last = ReadLastId()) trailerIdToLoad = *last;
    const std::string path = TrailerPath(trailerIdToLoad);
    if (!Files::exists(path)) {
        Log::debug("SPECIFIED TRAILER DOES NOT EXIST");
        return false;
    }
    auto damaged = [&](const std::string& why) {
        Log::error("the trailer file {} is damaged: {}", path, why);
        return false;
    };
    auto text = Files::read(path);
    if (!text) return damaged("it cannot be read");
    const auto lines = Delimited::split(*text, '\n');
    if (lines.size() < 3) return damaged("it has fewer than three lines");
    const auto zoom = Delimited::split(lines[2], ',');
    const auto zoomStart = zoom.size() == 2 ? Delimited::parseFloat(zoom[0]) : std::nullopt;
    const auto zoomEnd = zoom.size() == 2 ? Delimited::parseFloat(zoom[1]) : std::nullopt;
    if (!zoomStart || !zoomEnd) return damaged("its third line is not two zoom numbers");
    const auto elements = Delimited::split(lines[0], '@');
    if (elements.size() < 2) return damaged("its first line holds no network");
    try {
        // Parsed only to see whether it throws; the result is dropped, and LoadTrailer builds the
        // network later.
        NetBuilder::ParseNet(elements[0] + "@" + elements[1]);
    } catch (const std::exception& e) {
        return damaged(std::string("its network cannot be built: ") + e.what());
    }
    // Elements 0 and 1 are the network's nodes and topology, so the actions begin at 2.
    for (size_t i = 2; i < elements.size(); ++i)
        if (auto why = damagedItem(elements[i])) return damaged(*why + ": " + elements[i]);
    for (const auto& record : Delimited::split(lines[1], ';')) {
        if (record.empty()) continue;
        const auto f = Delimited::split(record, ',');
        if (f.size() != 5) return damaged("a position record has not five fields: " + record);
        for (const auto& field : f)
            if (!Delimited::parseInt(field)) return damaged("a position record holds no number: " + record);
    }
    float total = 0;
    for (size_t i = 2; i < elements.size(); ++i) {
        const auto& e = elements[i];
        if (e.empty() || e[0] != 'w') continue;
        if (modifyWaitIntervals) {
            // The real waits will be drawn at random, so each one counts with the middle of the
            // range: 1 to 3 seconds count as 2.
            total += (modifiedWaitIntervals.x + modifiedWaitIntervals.y) / 2;
        } else {
            const auto f = Delimited::split(e, ',');
            const auto seconds = f.size() > 1 ? Delimited::parseFloat(f[1]) : std::nullopt;
            if (!seconds) return damaged("a wait holds no number: " + e);
            total += *seconds;
        }
    }
    playbackActions = lines[0];
    playbackNodePositions = lines[1];
    camZoomStartEnd = {*zoomStart, *zoomEnd};
    noWaits_ = total <= 0;
    // The zoom is spread over the summed waits: from 10 to 40 in 6 seconds gives 5 per second. A
    // total of 0 has to be kept out of the division.
    camZoomoutSpeed = noWaits_ ? 0 : (camZoomStartEnd.y - camZoomStartEnd.x) / total;
    return true;
}

// Walks forward through the records and keeps its place in the caller's cursor, so each is applied
// once. This needs records sorted by action number, which is how the recorder appends them. With
// trailerActionId at 3, records numbered up to 4 are due. They set relaxPos, not the object's
// position, and a record whose node is gone is passed over.
void TrailerRecorderControls::ApplyPositionsUpTo(size_t& cursor) {
    while (cursor < nodePositions.size() && nodePositions[cursor].item1 <= trailerActionId + 1) {
        const auto& r = nodePositions[cursor];
        if (NetNode* n = FreeNodeBuild::NodeByServerId(r.item2))
            n->relaxPos =
                glm::vec3(static_cast<float>(r.item3), static_cast<float>(r.item4), static_cast<float>(r.item5));
        else
            Log::debug("NULL");
        ++cursor;
    }
}

void TrailerRecorderControls::PerformItem(const std::vector<std::string>& f) {
    const std::string& code = f[0];
    // A missing field and a field without a number both come back empty.
    auto number = [&](size_t i) { return i < f.size() ? Delimited::parseInt(f[i]) : std::nullopt; };
    if (code == "s") {
        // An id that matches no node clears the selection, so the items that follow do not act on
        // a node selected earlier.
        NetNode* n = number(1) ? FreeNodeBuild::NodeByServerId(*number(1)) : nullptr;
        if (n)
            SelectNode(n, true);
        else
            DeselectAllNetNodes();
    } else if (code == "b") {
        if (auto type = number(1)) BuyAndBuildNewNode(static_cast<NetNodeType>(*type), NodeConstructionBlocker::None);
    } else if (code == "iu") {
        InstantUpgradeSelectedNode();
    } else if (code == "su") {
        UpgradeSelectedNode();
    } else if (code == "r") {
        RemoveSelectedNode();
    } else if (code == "d") {
        DeselectAllNetNodes();
    } else if (code == "fu") {
        FinishBuildingNode(selectedNode.get());
    } else if (code == "cc") {
        NetNode* a = number(1) ? FreeNodeBuild::NodeByServerId(*number(1)) : nullptr;
        NetNode* b = number(2) ? FreeNodeBuild::NodeByServerId(*number(2)) : nullptr;
        // A node that is gone cancels the drag: it never ends on the start node of an earlier one.
        if (a)
            StartedEditingConnectionBetweenNodes(a);
        else
            nodeWhereDragStarted = {};
        FinishedEditingConnectionBetweenNodes(a ? b : nullptr);
    }
}

Routine TrailerRecorderControls::TrailerPlayback() {
    PLAYBACK_ACTIONS_DESCRIPTIONS_REFERENCE = {};
    nodePositions.clear();
    for (const auto& record : Delimited::split(playbackNodePositions, ';')) {
        if (record.empty()) continue;
        const auto f = Delimited::split(record, ',');
        // Safe to read by index only because the file's records were checked for five numbers.
        nodePositions.emplace_back(*Delimited::parseInt(f[0]), *Delimited::parseInt(f[1]), *Delimited::parseInt(f[2]),
                                   *Delimited::parseInt(f[3]), *Delimited::parseInt(f[4]));
    }
    size_t cursor = 0;
    auto elements = Delimited::split(playbackActions, '@');
    for (size_t i = 2; i < elements.size(); ++i) {
        // An empty item ends the playback, even if others follow.
        if (elements[i].empty()) break;
        const auto f = Delimited::split(elements[i], ',');
        automatedActionInProgress = true;
        if (f[0] == "w") {
            // The flag marks the carrying out of an action, so it is down for the length of the
            // wait.
            automatedActionInProgress = false;
            double seconds = 0;
            if (modifyWaitIntervals)
                seconds = Random::range(modifiedWaitIntervals.x, modifiedWaitIntervals.y);
            else if (f.size() > 1)
                seconds = Delimited::parseFloat(f[1]).value_or(0);
            co_await Wait::seconds(seconds);
        } else {
            PerformItem(f);
        }
        // The recorder notes positions after a build or a removal has been done, so they are
        // applied after the item here too.
        ApplyPositionsUpTo(cursor);
        if (f[0] != "w") ++trailerActionId;
        automatedActionInProgress = false;
    }
}

void TrailerRecorderControls::SelectNodeImpl(NetNode* node, bool playSelectSound) {
    if (inertNow()) return;
    NetAdministrationControls::SelectNodeImpl(node, playSelectSound);
    // Clearing the selection adds no item.
    if (node) {
        const std::string id = std::to_string(node->serverId);
        TrailerAppendAction("s", &id);
    }
}

void TrailerRecorderControls::BuyAndBuildNewNodeImpl(NetNodeType nodeType, NodeConstructionBlocker constructionBlocker,
                                                     int) {
    if (inertNow()) return;
    if (constructionBlocker != NodeConstructionBlocker::None) {
        Ngui_GenericToastMessage::Display(std::string("Cannot build this node right now... - ") +
                                              constructionBlockerName(constructionBlocker),
                                          Toast::Error);
        return;
    }
    if (NetNode* parent = FindNodeToConnectNewNodeTo(nodeType)) {
        // Seeding comes directly before the build, so its random choices repeat in playback as
        // long as the same parent is found.
        Random::setSeed(static_cast<uint32_t>(BuildOffsetSeed(parent->serverId)));
        FreeNodeBuild::BuildNextTo(*parent, nodeType);
        if (!buildNodeSound.empty()) Audio::play(buildNodeSound);
        NguiWindowManager::HideWindow();
        RefreshStorageMaxima(nodeType);
    }
    const std::string type = std::to_string(static_cast<int>(nodeType));
    TrailerAppendAction("b", &type);
}

void TrailerRecorderControls::InstantUpgradeSelectedNodeImpl() {
    if (inertNow()) return;
    // An upgrade that did not take place leaves no item.
    if (FreeNodeBuild::UpgradeSelectedAtOnce()) TrailerAppendAction("iu");
}

// The upgrade starts here only: the take's nodes are not the player's, so the server is not asked.
void TrailerRecorderControls::UpgradeSelectedNodeImpl(int) {
    if (inertNow()) return;
    NetNode* node = selectedNode.get();
    // A node that is still building cannot start another upgrade.
    if (!node || node->serverId < 0 || node->buildTime() > 0) return;
    if (NodeUpgradeBlocker blocker = node->GetUpgradeBlocker(); blocker != NodeUpgradeBlocker::None) {
        Ngui_GenericToastMessage::Display(NodeUpgradeBlockerMethods::ErrorString(blocker), Toast::Error);
        return;
    }
    if (GetFreeBuildingThreadsCount() <= 0) return;
    if (nodeMenu) nodeMenu->Hide();
    // The level rises at once and the build time for that new level runs afterwards: going from 3
    // to 4 takes the time listed for 4. Both are set before the node is told that the upgrade has
    // started.
    const int next = node->levelRaw() + 1;
    node->setLevel(next);
    node->setBuildTime(static_cast<float>(ColumnAt(node->nodeTypeProperties->buildTime, next)));
    node->CreationOrUpgradeJustStarted();
    RefreshStorageMaxima(node->nodeType());
    if (!upgradeNodeSound.empty()) Audio::play(upgradeNodeSound);
    TrailerAppendAction("su");
}

void TrailerRecorderControls::FinishBuildingNodeImpl(NetNode*) {
    if (inertNow()) return;
    // The argument is ignored, and the selected node is the one finished; that is why the item
    // needs no id.
    NetNode* node = selectedNode.get();
    if (!node || node->serverId < 0 || node->buildTime() <= 0) return;
    // The price grows with the builders at work: 60 seconds left with 2 builders cost as much as
    // 120 seconds with one.
    const int credits =
        EconomyUtils::RemainingTimeToCredits(node->buildTime() * static_cast<float>(node->numBuildersUsed()));
    // The credits are taken first, so a player who cannot pay sees the dialog and the node goes on
    // building.
    if (!PlayerInfo::SubtractAvailableCurrency(credits, CurrencyType::Credits)) {
        Ngui_Administration_FillCurrencyButton::Highlight(static_cast<int>(CurrencyType::Credits));
        Ngui_NotEnoughCreditsDialog::Display(credits);
        return;
    }
    if (nodeMenu) nodeMenu->Hide();
    node->setBuildTime(0);
    TrailerAppendAction("fu");
}

void TrailerRecorderControls::RemoveSelectedNodeConfirmed() {
    if (inertNow()) return;
    NetNode* node = selectedNode.get();
    if (!node || !NetNodeManager::CanRemoveNode(*node)) return;
    if (nodeMenu) nodeMenu->Hide();
    node->RemoveFromNetwork();
    // The item names no node: playback removes whatever an earlier "s" item selected.
    TrailerAppendAction("r");
}

void TrailerRecorderControls::FinishedEditingConnectionBetweenNodes(NetNode* nnB) {
    if (inertNow()) return;
    NetNode* a = nodeWhereDragStarted.get();
    if (a && nnB && nnB != a) {
        // One gesture both makes and removes a connection, depending on whether the two are
        // neighbours already. The "cc" item does not say which, so playback has to meet the same
        // network state.
        const bool allowed = a->HasNeighbor(nnB) ? CanRemoveConnection(*a, *nnB) : CanCreateConnection(*a, *nnB);
        if (allowed) {
            const std::string idA = std::to_string(a->serverId), idB = std::to_string(nnB->serverId);
            TrailerAppendAction("cc", &idA, &idB);
        }
    }
    // Reached also when the drag ends on nothing, on its own start or on a forbidden node, so the
    // base class can finish the drag; such drags add no item.
    NetAdministrationControls::FinishedEditingConnectionBetweenNodes(nnB);
}

} // namespace zq
