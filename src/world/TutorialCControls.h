#pragma once
// The first hack: a small built-in target (no request is sent) taken with ten Ion Cannons that the same reply hands
// to the player. The fight's simulation, packets, clock and HUD run as in any hack; this controller replaces the
// first frame, the per-frame and fixed steps and the victory test, so there are no phase timers, no outcome
// window and no report but the progress.
#include <glm/vec2.hpp>
#include <string>

#include "fight/NetFightControls.h"
#include "world/TutorialPhases.h"

namespace zq {

class TutorialCControls : public NetFightControls, public TutorialPhases {
public:
    TutorialCControls();

    std::string playlistControllerName = "PLCtrl";
    std::string duringFightPlaylistName = "Playlist_Fight";
    std::string duringFightClipName = "Music_Fight_Brute_var1_partA";
    // Where the pointer to the program stands on the strip's item, in the item's units.
    glm::vec2 programPointerPlace{0, 0};

    // The target's network and records in the fight reply's form.
    static std::string BuiltInFightReply();

    void TutorialAdvance(int toValue = -1);

protected:
    void start() override;
    void frame() override;
    void fixedStep() override;
    void CheckForAttackersVictoryImpl() override;
    void NetNodesAffiliationChangedImpl(NetNode& netNode, FightAffiliation prevAffil) override;
    bool InstallVirusImpl(NetProgramType programType, int level, NetNode* targetNode) override;
    void UninstallProgramImpl(NetProgram*) override {}

private:
    Routine LoadBuiltInTarget();
    Routine TutorialAction(int phase);
    void HandleClick();
    void RefreshLootLabels();
    static void ProcessNetResult_ProgressReported(const std::string& res, const NetRequestException* exc,
                                                  const std::any& misc);
};

} // namespace zq
