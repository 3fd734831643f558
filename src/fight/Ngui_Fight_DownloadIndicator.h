#pragma once
// The download bar over a storage node in a fight: what is left of what the node held when the fight began, and
// the amount itself (the Core's bar shows no amount). The node's storage creates, feeds and destroys it.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Label;
class NetNode;
class ProgressBar;

class Ngui_Fight_DownloadIndicator : public Component {
public:
    Ref<ProgressBar> bar;
    Ref<Label> valueLabel;
    bool displayValue = true;

    NetNode* associatedNode() const { return associatedNode_.get(); }
    void setAssociatedNode(NetNode* node);
    void UpdateValue(float percRemaining, int dataRemaining);
    void Show();
    void Hide();

    bool shown() const { return shown_; }
    float percRemaining() const { return percRemaining_; }
    int dataRemaining() const { return dataRemaining_; }

protected:
    void onCreate() override;
    void lateFrame() override;

private:
    Ref<NetNode> associatedNode_;
    bool shown_ = false;
    float percRemaining_ = 1;
    int dataRemaining_ = 0;
    int shownValue_ = -1;
};

} // namespace zq
