#pragma once
// What the fight tells of its nodes to those that register with it (the fight's controller keeps the lists).
// Declared with the nodes, so that programs below the fight can listen.
#include "network/behaviour/FightAffiliation.h"

namespace zq {

class NetNode;

// Told of every change of a node's side in a fight.
class NodesAffiliationChangeListener {
public:
    virtual ~NodesAffiliationChangeListener() = default;
    virtual void NodesAffiliationChanged(NetNode& node, FightAffiliation prevAffil) = 0;
};

class InstalledProgramsUpdateListener {
public:
    virtual ~InstalledProgramsUpdateListener() = default;
    virtual void NodesInstalledProgramsUpdated(NetNode& node) = 0;
};

} // namespace zq
