#pragma once
// The looping sound of a program type whose voices follow how many programs of that type were active in the last
// fight step: at most one voice fades in and one fades out per step, capped by the sound group's voice count.
// Each of the Worms, Beam and Turret classes keeps one; only presentation reads it.
#include <string>
#include <utility>
#include <vector>

namespace zq {

class SoundGroup;
class Voice;

class RunningSoundStep {
public:
    // Programs active since the last step; the programs add themselves during the node steps.
    int counter = 0;

    void StaticInit(const std::string& runningSound);
    void StaticUpdate(const std::string& runningSound);
    int activeRunningSounds() const { return activeRunningSounds_; }

private:
    void Recount();

    SoundGroup* mag_ = nullptr;
    // The audio's opening and the sound name that mag_ was looked up under.
    int opening_ = -1;
    std::string name_;
    // (level, voice): level 1 counts as playing, 0 is fading out or silent.
    std::vector<std::pair<float, Voice*>> runningSounds_;
    int activeRunningSounds_ = 0;
};

} // namespace zq
