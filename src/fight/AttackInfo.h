#pragma once
// What the fight scene is to load: filled by whoever starts a fight, read while the fight scene loads.
namespace zq {

class AttackInfo {
public:
    static inline bool isMission = false;
    static inline bool isReplay = false;
    static inline bool isTestHack = false;
    // The version of the replay being played, and the node-table version it was recorded under.
    static inline int replayVersion = 0;
    static inline int replayVersion_Nodes = -1;
    // The program-table version the replay was recorded under.
    static inline int replayVersion_Programs = -1;
    // The skin combination the target network is shown in.
    static inline int targetSkinId = 0;
};

} // namespace zq
