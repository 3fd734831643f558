#pragma once
// A number of taps on the scene (not on the UI) changes to the target scene behind the cover.
#include "platform/scene/Component.h"
#include "shell/start/SceneType.h"

namespace zq {

class SwitchSceneByTapping : public Component {
public:
    bool hideActiveWindowFirst = false;
    SceneType targetScene = SceneType::World;
    int tapsRequired = 3;
    int tapCount = 0;

protected:
    void frame() override;
};

} // namespace zq
