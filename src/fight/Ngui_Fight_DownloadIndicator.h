#pragma once
// The download bar over a storage node in a fight.
#include "platform/scene/Component.h"

namespace zq {

class NetNode;

class Ngui_Fight_DownloadIndicator : public Component {
public:
    Ref<NetNode> associatedNode;
    bool displayValue = true;
    bool shown() const { return shown_; }
    float percRemaining() const { return percRemaining_; }
    int dataRemaining() const { return dataRemaining_; }

    void UpdateValue(float percRemaining, int dataRemaining) {
        percRemaining_ = percRemaining;
        dataRemaining_ = dataRemaining;
    }
    void Show() { shown_ = true; }
    void Hide() { shown_ = false; }

private:
    bool shown_ = false;
    float percRemaining_ = 1;
    int dataRemaining_ = 0;
};

} // namespace zq
