#pragma once
// The controller of the scene in which the player edits their own network.
#include <string>

#include "core/state/CurrencyType.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "shell/input/TouchTracker.h"
#include "shell/start/SceneControls.h"

namespace zq {

class NetNode;

class NetAdministrationControls : public SceneControls {
public:
    // Visits of the administration scene since the start scene last ran.
    static inline int numTimesAdministrationVisited = 0;
    // A node creation awaits its reply: no structural edit, no upload.
    static inline bool netManipulationDisabled = false;
    // Cleared while the rebuild mode runs.
    static inline bool canSaveNet = true;
    // The node the player drags, if any.
    static inline Ref<NetNode> draggedNetNode;
    // The touch that drags it; the layout follows its screen position.
    static inline TrackedTouchPtr connectionCreatingDragTouch;

    // Shows the player's current balances, experience and builders on the head-up display.
    static void RefreshPlayerInfoIndicators();
    // Shows the head-up elements that suit the scene's state once no window covers them.
    static void UpdateUIElementsVisibility();
    // A node started or finished a build, or its builders changed.
    static void NetworkNodesStateChanged();
    static void NumberOfBuildersChanged(NetNode& node, int builders);
    // The player's builders not at work on a node.
    static int GetFreeBuildingThreadsCount();
    // Sections of a reply with the player's program records and compile queue.
    static void RefreshAllProgramInfos(const std::string& programRecords, const std::string& compileQueue);
    static void DeselectAllNetNodes();
    static std::string GetCurrencyCollectSound(CurrencyType currency);
    // Plays an effect at a node from the pool "generalNodeFx"; nothing for an empty template.
    static void SpawnNodeEffect(const Engine::Template& effect, NetNode& node);
};

} // namespace zq
