#pragma once
// A program acting on a node in a fight. The node's fight controller owns it, steps it, passes damage through it
// and tells it of changes around it; the concrete programs derive from it.
#include <memory>

#include "network/behaviour/FightAffiliation.h"
#include "programs/NetProgramType.h"

namespace zq {

class NetNode;
class NetNodeFightController;

class NetProgram : public std::enable_shared_from_this<NetProgram> {
public:
    virtual ~NetProgram() = default;

    NetNode* associatedNode = nullptr;
    NetNodeFightController* fc = nullptr;
    int level = 1;
    // The install number that orders programs of equal priority; -1 until installed.
    int stableSortHelper = -1;

    NetProgramState state() const { return state_; }
    void setState(NetProgramState s) { state_ = s; }

    virtual void Init(NetNode& node) = 0;
    virtual void FUpdate(float deltaTime) = 0;
    virtual void Uninstall() = 0;
    virtual void MoveTo(NetNode& targetNode, NetNode* fromNode) = 0;
    // Returns the damage that passes on to the next program.
    virtual float ApplyDamage(float damage, FightAffiliation, DamageSourceType) { return damage; }
    virtual void NeighborsAffiliationChanged(NetNode&, FightAffiliation) {}
    virtual void InstalledProgramsUpdated() {}
    virtual void NeighborsInstalledProgramsUpdated(NetNode&) {}
    virtual void NodeGotStunned() {}
    virtual void NodeGotUnstunned() {}
    virtual NetProgramType GetProgramType() const = 0;
    virtual int GetProgramPriority() const = 0;
    virtual bool CanBeOverwrittenBy(const NetProgram& other) const = 0;

private:
    NetProgramState state_ = NetProgramState::Uninited;
};

// The AI programs; an AI program fights for the side it was made for, which may differ from its node's.
class NetAI : public NetProgram {
public:
    FightAffiliation aiAffiliation = FightAffiliation::Defender;
    bool isAttackersAi = false;
};

namespace NetProgramTypeMethods {
NetProgramCategory GetProgramCategory(NetProgramType type);
} // namespace NetProgramTypeMethods

namespace NetProgramFactory {
// The only way programs are made; none for a type that has no program class.
std::shared_ptr<NetProgram> InstantiateProgram(NetProgramType type, int level);
} // namespace NetProgramFactory

} // namespace zq
