#pragma once
// The badge over the Compiler node: one box per compile thread (filled while it compiles) and the time until the
// whole compile queue is done. Shown only while a copy compiles and the Compiler is not at work on itself.
#include <string>
#include <vector>

#include "core/text/ML.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Label;
class NetNode;
class Sprite;

class Ngui_Administration_CompilationProgressIndicator_Node : public Component {
public:
    Ref<Label> label;
    std::vector<Ref<Sprite>> threadIndicators;
    std::string activeThreadSpriteName = "builders_counter_box_full";
    std::string inactiveThreadSpriteName = "builders_counter_box_empty";
    // What is shown and hidden; the badge's own object stays active to follow its node.
    Ref<SceneObject> myPlacement;
    // Set by whoever makes the badge; the badge looks the Compiler up anew on every use.
    Ref<NetNode> associatedNode;
    ML::TimeUnits lastUsedVals{};
    bool enabled = true;
    bool inited = false;

    void Init();
    // Shows the stock's current state.
    void Refresh();

protected:
    void onEnable() override;
    void lateFrame() override;

private:
    void SetShown(bool shown);
};

} // namespace zq
