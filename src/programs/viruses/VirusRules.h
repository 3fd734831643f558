#pragma once
// What the program classes share: the per-level table reading, the common overrides answered from a type's
// properties, the one ranking of neighbours by which the Beam, Worms, Blaster, Maniac and the Guardian pick a
// target, and the running rule of the viruses that need an uncaptured neighbour.
#include <string>
#include <vector>

#include "programs/NetProgram.h"

namespace zq {

class NetNode;

namespace ProgramLevels {
// The entry of a per-level column at a level (from 1); 0 outside the column, so a program never reads past it.
int Entry(const std::vector<int>& column, int level);
// A column of tenths of a second as seconds: the integer converted to float and then divided by 10.
float Seconds(const std::vector<int>& column, int level);
} // namespace ProgramLevels

// What a program answers from its type's properties: the common overrides of every program class.
namespace TypeProperties {
int Priority(NetProgramType type);
std::string SpriteName(NetProgramType type);
std::string InstallationFinishedSound(NetProgramType type);
std::string UninstallationSound(NetProgramType type);
// The type's installation time at a level, seconds.
float InstallTime(NetProgramType type, int level);
} // namespace TypeProperties

namespace AttackTargetScore {
// Score of one neighbour (which must not be the attacker's): wraith penalty, side or loaded buffer, security or
// AI type, Core.
int Score(const NetNode& neighbor);
// Adds the node-side terms to a base score, as the Cracker does after its own program terms.
int AddNodeTerms(int base, const NetNode& neighbor);
// The best-scored neighbour of `node` that is not the attacker's: higher score wins, a later one only with a
// strictly greater maximum firewall; null when every neighbour is the attacker's.
NetNode* FindTarget(const NetNode& node);
} // namespace AttackTargetScore

// The common overrides of a program class, answered from its type's properties.
template <class Base> class ProgramOfType : public Base {
public:
    NetProgramType GetProgramType() const override { return associatedType; }
    int GetProgramPriority() const override { return TypeProperties::Priority(associatedType); }
    std::string GetSpriteName() const override { return TypeProperties::SpriteName(associatedType); }
    std::string GetInstallationFinishedSound() const override {
        return TypeProperties::InstallationFinishedSound(associatedType);
    }
    std::string GetUninstallationSound() const override { return TypeProperties::UninstallationSound(associatedType); }
    float GetInstallTime() const override { return TypeProperties::InstallTime(associatedType, this->level); }

protected:
    explicit ProgramOfType(NetProgramType type)
        : associatedType(type) {}
    const NetProgramType associatedType;
};

// The running rule of the viruses that need an uncaptured neighbour: Running while one exists, else suspended.
namespace RunningRule {
void Apply(NetProgram& program);
// Nothing before the first installation finish; then the rule again when the state no longer matches it.
void OnNeighborChange(NetProgram& program);
} // namespace RunningRule

} // namespace zq
