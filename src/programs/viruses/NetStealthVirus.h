#pragma once
// Stealth viruses: installed under stealth access before the open attack, each does one thing when installed and
// removes itself. While they work they give the attacker away: each step of the Stealth phase they report their
// visibility to the fight's stealth bar. They make progress only in the Stealth phase.
#include <string>

#include "network/model/NetNode.h"
#include "programs/NetProgram.h"
#include "programs/viruses/VirusRules.h"

namespace zq {

namespace StealthVisibility {
// The `visibility` entry of a stealth or discreet virus type at a level, per second.
float Entry(NetProgramType type, int level);
// Whether the fight is in its Stealth phase.
bool InStealth();
// Adds a step's visibility, made on a node, to the fight's stealth bar.
void Report(NetNode* node, float visibility);
} // namespace StealthVisibility

// The common overrides of the stealth and discreet viruses, and their step: the base step, then in the Stealth
// phase a report of this step's visibility on the node.
template <class Base> class StealthProgramOfType : public ProgramOfType<Base> {
public:
    bool CanBeOverwrittenBy(const NetProgram&) const override { return false; }
    void FUpdate(float deltaTime) override;

protected:
    using ProgramOfType<Base>::ProgramOfType;
    float VisibilityEntry() const;
};

// The Access, Portal and Wraith do nothing at all outside the Stealth phase: their installation stands still.
template <class Base> class ActingStealthVirus : public StealthProgramOfType<Base> {
public:
    void FUpdate(float deltaTime) override;
    float GetStealthVisibilityPerSecond() override { return this->VisibilityEntry(); }

protected:
    using StealthProgramOfType<Base>::StealthProgramOfType;
};

// Spreads stealth access to the node's neighbours.
class NetStealthVirus_Access : public ActingStealthVirus<NetStealthVirus> {
public:
    NetStealthVirus_Access()
        : ActingStealthVirus(NetProgramType::SVir_Access) {}
    void InstallationFinished() override;
    float GetInstallTime() const override;
};

// Turns the node into an attacker's node.
class NetStealthVirus_Portal : public ActingStealthVirus<NetStealthVirus> {
public:
    NetStealthVirus_Portal()
        : ActingStealthVirus(NetProgramType::SVir_Portal) {}
    void InstallationFinished() override;
};

// Strips the node of its defence and marks it wraithed.
class NetStealthVirus_Wraith : public ActingStealthVirus<NetStealthVirus> {
public:
    NetStealthVirus_Wraith()
        : ActingStealthVirus(NetProgramType::SVir_Wraith) {}
    void InstallationFinished() override;
};

template <class Base> void StealthProgramOfType<Base>::FUpdate(float deltaTime) {
    NetProgram::FUpdate(deltaTime);
    if (StealthVisibility::InStealth())
        StealthVisibility::Report(this->associatedNode.get(), this->GetStealthVisibilityPerSecond() * deltaTime);
}

template <class Base> float StealthProgramOfType<Base>::VisibilityEntry() const {
    return StealthVisibility::Entry(this->associatedType, this->level);
}

template <class Base> void ActingStealthVirus<Base>::FUpdate(float deltaTime) {
    if (StealthVisibility::InStealth()) StealthProgramOfType<Base>::FUpdate(deltaTime);
}

} // namespace zq
