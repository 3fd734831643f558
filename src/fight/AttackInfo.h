#pragma once
// The fight to load: filled by whoever starts a fight (NetFightControls::LoadFight), read while the fight scene
// loads. The state is static and outlives scene changes; a new fight overwrites only what its mode sets.
#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace zq {

class Mission;

class AttackInfo : public Component {
public:
    static inline int targetPlayerId = -1; // -1: none
    static inline int targetReputation = 0;
    static inline bool isRevenge = false;
    static inline int targetCountryId = 0;
    // Skin of the shown network: the target's or the mission's.
    static inline int targetSkinId = 0;
    static inline bool isTestHack = false;
    static inline bool isMission = false;
    static inline std::shared_ptr<Mission> mission;
    static inline bool isReplay = false;
    static inline int replayAttackId = 0;
    // Replay format version: 1204 for every fight but replays, which take theirs from the caller.
    static inline int replayVersion = 0;
    static inline int replayVersion_Nodes = 0;
    static inline int replayVersion_Programs = 0;
    // The computer attacker fights in place of the player's taps.
    static inline bool computerAttacker = false;
    // Varies the computer attacker's choices; the same seed gives the same fight.
    static inline int computerAttackerSeed = 0;

    static const std::string& targetNick() { return targetNick_; }
    // Turns the codes 3, 2 and 1 into "@", ";" and ",".
    static void setTargetNick(const std::string& nick);
    // No fight is chosen when the game starts again.
    static void ResetRun();

    // The target when nothing else named one (scene values).
    std::string defaultTargetNick;
    int defaultTargetPlayerId = 59;

protected:
    void onCreate() override;

private:
    static inline std::string targetNick_;
};

} // namespace zq
