#pragma once
// The back key closes the dialog, then takes the window a step back (each when asked to), and otherwise changes
// to the target scene behind the cover.
#include "platform/scene/Component.h"
#include "shell/start/SceneType.h"

namespace zq {

class SwitchSceneByBackButton : public Component {
public:
    bool hideActiveDialogFirst = true;
    bool hideActiveWindowFirst = true;
    SceneType targetScene = SceneType::World;

protected:
    void frame() override;
};

} // namespace zq
