#pragma once
// A computer opponent in the attacker's seat: in place of the player's taps it taps nodes and the program strip,
// and the fight applies and records its actions as it does a player's. It brings attack programs to the front,
// cheap ones first, on the held nodes that border the weakest and richest of the defender's, towards the loot and
// the Core; it lets each installation finish before the next on that node, uninstalls nothing, and stops when no
// copy or no free slot is left, so that the fight ends by its phases.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class NetNode;
class Ngui_Fight_VirusesInventoryItem;

class ComputerAttacker : public Component {
public:
    // Steps between two decisions: about a player's pace between taps.
    static constexpr int kThinkSteps = 10;

protected:
    void fixedStep() override;

private:
    // The next installation: the node tapped in the last step, and the program to tap on the strip now.
    Ref<NetNode> target_;
    Ref<Ngui_Fight_VirusesInventoryItem> program_;
    int wait_ = 0;

    // Chooses a node and a program; false when nothing is left to do.
    bool choose();
};

} // namespace zq
