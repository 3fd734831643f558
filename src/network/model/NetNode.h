#pragma once
// One node of a shown network: its type, level and build countdown.
#include "network/model/NetNodeType.h"
#include "platform/scene/Component.h"

namespace zq {

class NetNode : public Component {
public:
    NetNodeType type = NetNodeType::Nonexistent;
    // From 1; the effective level is one lower while a build or upgrade runs.
    int levelRaw = 1;
    // Seconds of the running build or upgrade; below zero it measures production time.
    float buildTime = 0;
};

} // namespace zq
