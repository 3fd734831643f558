#pragma once
// The overlay over a node whose build runs: remaining time, progress and one box per builder slot. A tap puts
// one more builder on the build, or back to one when none is free.
#include <string>
#include <vector>

#include "core/text/ML.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Label;
class NetNode;
class ProgressBar;
class Sprite;

class Ngui_Administration_BuildProgressIndicator : public Component {
public:
    Ref<Label> label;
    Ref<ProgressBar> progressBar;
    Ref<NetNode> associatedNode;
    std::vector<Ref<Sprite>> buildersIndicators;
    std::string activeBuilderSpriteName = "builders_counter_box_full";
    std::string inactiveBuilderSpriteName = "builders_counter_box_empty";
    std::string lockerBuilderSpriteName = "builders_counter_box_locked";
    ML::TimeUnits lastUsedVals{};
    bool initUpdateNeeded = true;
    int prevBuildersUsed = -1;
    int prevTotalBuilders = -1;

    void Refresh();
    void OnClick();
    int refreshes() const { return refreshes_; }

protected:
    void onEnable() override;
    void start() override;
    void lateFrame() override;

private:
    int refreshes_ = 0;
};

} // namespace zq
