#pragma once
// Shows how a connection is dragged: while its object is shown, a pointer moves again and again from the first
// node of one type to the first node of another, following both as the layout moves them.
#include "network/tables/NetNodeType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class TweenPosition;

class NodeConnectingHowTo : public Component {
public:
    // The pointer's movement; made on the object when the scene sets none.
    Ref<TweenPosition> transformTween;
    NetNodeType fromType = NetNodeType::BitcoinMine;
    NetNodeType toType = NetNodeType::Library;

protected:
    void onEnable() override;
    void lateFrame() override;

private:
    // Puts the tween's ends on the two nodes as the screen shows them; false when one of them is missing.
    bool placeEnds();
};

} // namespace zq
