#pragma once
// What the defender's security programs share: their common overrides and the rule that their own steps make
// progress only in the Brute phase.
#include "programs/viruses/VirusRules.h"

namespace zq {

template <class Base = NetSecurity> class SecurityOfType : public ProgramOfType<Base> {
public:
    bool CanBeOverwrittenBy(const NetProgram&) const override { return false; }
    std::string GetSpriteName() const override { return {}; }

protected:
    using ProgramOfType<Base>::ProgramOfType;
};

namespace SecurityRules {
// Security programs install, recharge, move and shoot only while the fight is in Brute.
bool InBrute();
// The first neighbour in list order that is not a Connection node, on the attacker's side, with the lowest
// current firewall; none without one.
NetNode* WeakestAttackerNeighbor(const NetNode& node);
} // namespace SecurityRules

} // namespace zq
