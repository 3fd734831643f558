#pragma once
// The badge over the Evolver node: the time left and the progress of the program being evolved. Shown only while
// a program evolves.
#include <memory>

#include "core/text/ML.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Label;
class NetNode;
class PlayersProgramRecord;
class ProgressBar;

class Ngui_Administration_EvolvementProgressIndicator_Node : public Component {
public:
    Ref<Label> label;
    Ref<ProgressBar> progressBar;
    Ref<SceneObject> myPlacement;
    // Set by whoever makes the badge; the badge looks the Evolver up anew on every use.
    Ref<NetNode> associatedNode;
    ML::TimeUnits lastUsedVals{};
    bool enabled = true;
    bool inited = false;
    std::shared_ptr<PlayersProgramRecord> programInProgress;

    void Init();
    // Shows the stock's current state.
    void Refresh();

protected:
    void onEnable() override { Init(); }
    void lateFrame() override;

private:
    void SetShown(bool shown);
};

} // namespace zq
