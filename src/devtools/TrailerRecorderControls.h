#pragma once
// The trailer tool's administration scene, for filming the network view. In Record the developer edits a local
// network with the ordinary gestures and every selection and edit is appended to an action text, with the wait
// before it and the nodes that moved; the take is written to a numbered trailer file when the scene ends. In
// Playback a trailer file is read, its network built and its actions performed again while the camera zooms and
// turns. The scene never loads the player's network and never sends a request.
//
// Trailer file (plain ASCII, three lines each ended by a line break): the action text (network text, then items
// "@code[,field...]"), the position records "action,serverId,x,y,z" joined by ";", and "zoomStart,zoomEnd".
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "administration/NetAdministrationControls.h"
#include "core/util/Tuples.h"
#include "network/visuals/ControllableAnim.h"

namespace zq {

class SceneObject;

class TrailerRecorderControls : public NetAdministrationControls {
public:
    enum class TrailerMode { Record = 0, Playback = 1 };

    static constexpr const char* kLastIdFile = "lastUsedTrailerId.txt";
    static constexpr const char* kExtension = ".trailer";

    Ref<SceneObject> PLAYBACK_ACTIONS_DESCRIPTIONS_REFERENCE;
    int skin = 0;
    TrailerMode trailerMode = TrailerMode::Record;
    Ref<CameraManipulation_final01> cam;
    // Ends with a separator: file names are appended to it.
    std::string trailersFolder;
    std::string recording_Topology = "1*0*2_-4*0*-6_|0*1_|0_1_";
    std::string recording_Nodes = "0,2,7,1,0;1,2,8,1,0;";
    std::vector<Ref<SceneObject>> elementsToHideDuringPlayback;
    // Below 0: the last saved trailer.
    int trailerIdToLoad = -1;
    bool modifyWaitIntervals = true;
    glm::vec2 modifiedWaitIntervals{0.2f, 0.5f}; // seconds
    std::string playbackActions = recording_Nodes + "@" + recording_Topology;
    std::string playbackNodePositions;
    float camRotY = 0, camRotYSpeed = 5;  // degrees, degrees per second
    float camRotX = 20, camRotXSpeed = 1; // degrees, degrees per second
    float alterZoomSpeedMultiplier = 1;
    bool forceOutputReprintNow = false;
    std::string recordedActions;
    std::string recordedNodePositions;
    int trailerActionId = 0;
    glm::vec2 camZoomStartEnd{0, 0};
    float camZoomoutSpeed = 0.1f; // per second
    float actCamZoomDuringPlayback = 1;
    glm::vec2 actCamRotDuringPlayback{0, 0};
    std::vector<Quintuple<int, int, int, int, int>> nodePositions;
    std::map<int, Triplet<int, int, int>> lastUsedPositionsForIndidvidualNodes;
    float lastTimeTrailerStrUpdated = 0;

    static inline bool automatedActionInProgress = false;
    static inline TrailerRecorderControls* instance = nullptr;
    // The folder the program's settings name for trailer files; empty: the data folder.
    static inline std::string trailersFolderSetting;

    // The mode of the loaded scene's trailer controller; Record when there is none.
    static TrailerMode trailerMode_();
    // The node menu's special button in this scene; it does nothing.
    static void PlayNodeAnim(NetNodeAnimGroup) {}

    const std::string& trailerStr() const { return trailerStr_; }
    void setTrailerStr(const std::string& text);

    // Writes the take as the trailer file of the next free id; the path written, or nothing when it cannot.
    std::optional<std::string> SaveTrailer();
    // Reads the trailer to play into the playback fields; false (with an error logged) when it is missing or
    // damaged, and the defaults stay.
    bool LoadTrailerFromFile();
    Routine LoadTrailer();
    Routine TrailerPlayback();
    void TrailerAppendDelay();
    // A null field is left out.
    void TrailerAppendAction(const std::string& action, const std::string* primary = nullptr,
                             const std::string* secondary = nullptr);

    // The seed of the offset of a node built next to `parentServerId`: the same parent gives the same offset when
    // recording and playing back. 32-bit wrapping arithmetic; the remainder has the dividend's sign.
    static int32_t BuildOffsetSeed(int32_t parentServerId);
    // A trailer file's path in the folder.
    std::string TrailerPath(int id) const;

protected:
    void start() override;
    void frame() override;
    void onDestroy() override;
    void SelectedNodeDeselected() override {}
    void FinishedEditingConnectionBetweenNodes(NetNode* nnB) override;
    void SelectNodeImpl(NetNode* node, bool playSelectSound) override;
    void RemoveSelectedNodeConfirmed() override;
    void FinishBuildingNodeImpl(NetNode* targetNode) override;
    void BuyAndBuildNewNodeImpl(NetNodeType nodeType, NodeConstructionBlocker constructionBlocker,
                                int inTutorialGlobalPhaseIdentifier) override;
    void UpgradeSelectedNodeImpl(int inTutorialGlobalPhaseIdentifier) override;
    void InstantUpgradeSelectedNodeImpl() override;

private:
    // In playback only the playback's own actions edit the network.
    bool inertNow() const { return trailerMode == TrailerMode::Playback && !automatedActionInProgress; }
    void PerformItem(const std::vector<std::string>& fields);
    void ApplyPositionsUpTo(size_t& cursor);
    std::optional<int> ReadLastId() const;

    std::string trailerStr_;
    bool loaded_ = false;
    // The trailer holds no wait: its zoom goes straight to the end.
    bool noWaits_ = false;
};

// The same scene with the administration's own behaviour, for playing in place of a recorded one.
class TrailerPlaybackControls : public NetAdministrationControls {};

} // namespace zq
