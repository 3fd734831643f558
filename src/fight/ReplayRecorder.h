#pragma once
// The fight's only clock: the frame counter of the recording or playback.
namespace zq {

class ReplayRecorder {
public:
    static constexpr float fixedStep = 0.04f;
    static inline int actFrame = 0;
    static float simulatedFixedTime() { return static_cast<float>(actFrame) * fixedStep; }
};

} // namespace zq
