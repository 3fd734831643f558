#pragma once
// A program acting on a node in a fight. The node's fight controller owns it (shared, so that a program that
// removes itself stays valid until its own calls return), installs it with Init or moves it in with MoveTo,
// steps it once per fixed step, passes damage through it and tells it of changes around it.
//
// The base runs a state machine with three timers: installation and duplication count the step time the node
// passes in; a move is timed by the fight clock. It reads no wall clock and draws no random number, so a replay
// repeats it exactly. Times are single-precision seconds.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "programs/NetProgramType.h"

namespace zq {

class NetNode;
class NetNodeFightController;
class SceneObject;
enum class FightAffiliation : int32_t;

class NetProgram : public std::enable_shared_from_this<NetProgram> {
public:
    // The pool of the pictures that travel with moving programs.
    static constexpr const char* moveRepresentationsPool = "MoveRepresentation";
    // The last install counter handed out; the fight clock's reset sets it to 0.
    static inline int lastStableSortHelperValue = 0;
    // Programs run on after their removal, and lists change while they are walked: a program that leaves its
    // node is kept alive until the end of the fight step.
    static void KeepUntilStepEnd(std::shared_ptr<NetProgram> program) { removedThisStep.push_back(std::move(program)); }
    static void FreeRemovedPrograms() { removedThisStep.clear(); }

    NetProgram() = default;
    NetProgram(const NetProgram&) = delete;
    NetProgram& operator=(const NetProgram&) = delete;
    virtual ~NetProgram() = default;

    // The node the program is on; for a moving program its destination.
    Ref<NetNode> associatedNode;
    NetNodeFightController* fc = nullptr;
    int level = 1;
    float totalInstallTime = 1;
    float actInstallTime = 0;
    // Set by the first finished installation, never cleared.
    bool installed = false;
    float moveTime = 1;
    float timeStartMoving = 0;
    glm::vec3 move_fromPos{0};
    Ref<SceneObject> moveRepresentation;
    float totalDuplicateTime = 1;
    float actDuplicateTime = 0;
    // The install counter that orders programs of equal priority on a node; -1 until installed.
    int stableSortHelper = -1;

    NetProgramState state() const { return _state; }
    void setState(NetProgramState newState);
    NetNode* move_fromNode() const { return move_fromNode_.get(); }
    void setMove_fromNode(NetNode* node);
    void SetLevel(int newLevel) { level = newLevel; }
    // Scales a running installation, keeping the share done; nothing in any other state.
    void RescaleInstallTimeIfCurrentlyInstalling(float multiplier);
    float GetInstallProgress() const;
    float GetDuplicateProgress() const;

    virtual void Init(NetNode& node);
    virtual void FUpdate(float deltaTime);
    // Enters Installing for the given length (a negative one: GetInstallTime()); nothing while installing.
    virtual void StartInstallation(float specificInstallTime);
    virtual void InstallationFinished();
    virtual void Uninstall();
    virtual void Duplicate();
    virtual void DuplicatingFinished();
    virtual void MoveTo(NetNode& targetNode, NetNode* fromNode);
    virtual void MovingFinished();
    virtual void SuspendOrDuplicate();
    virtual void StartRunning();
    virtual void StateChanged(NetProgramState prevState, NetProgramState actState) {}
    // Returns the damage that passes on to the next program and finally to the firewall.
    virtual float ApplyDamage(float damage, FightAffiliation damageSourceAffiliation,
                              DamageSourceType damageSourceType) {
        return damage;
    }
    virtual void NeighborsAffiliationChanged(NetNode& neighbor, FightAffiliation prevAffiliation) {}
    virtual void InstalledProgramsUpdated() {}
    virtual void NeighborsInstalledProgramsUpdated(NetNode& neighbor) {}
    virtual void NodeGotStunned() {}
    virtual void NodeGotUnstunned() {}
    virtual NetProgramType GetProgramType() const = 0;
    virtual int GetProgramPriority() const = 0;
    virtual bool CanBeOverwrittenBy(const NetProgram& other) const = 0;
    virtual float GetInstallTime() const = 0;
    virtual std::string GetSpriteName() const = 0;
    virtual std::string GetInstallationFinishedSound() const { return {}; }
    virtual std::string GetUninstallationSound() const { return {}; }
    // The pool name of an effect shown on the node when the program leaves; "" for none.
    virtual std::string GetUninstallEffect() const { return {}; }
    virtual float GetMoveTime() const { return 1; }
    virtual bool IsInterestedInDuplicating() const { return false; }
    virtual NetNode* GetTargetNodeToCopyTo() { return nullptr; }
    virtual float GetDuplicationTime() const { return 0; }
    // The pool name of the picture that travels with a move; "" for none.
    virtual std::string GetMoveRepresentationTemplate() const { return {}; }

protected:
    // Takes the next install counter.
    void TakeStableSortHelper();
    void ReturnMoveRepresentation();

private:
    NetProgramState _state = NetProgramState::Uninited;
    Ref<NetNode> move_fromNode_;
    static inline std::vector<std::shared_ptr<NetProgram>> removedThisStep;
};

class NetVirus : public NetProgram {};

class NetSecurity : public NetProgram {};

class NetStealthVirus : public NetProgram {
public:
    virtual float GetStealthVisibilityPerSecond() = 0;
};

class NetDiscreetVirus : public NetStealthVirus {};

// An AI program fights for the side it was made for, which may differ from its node's.
class NetAI : public NetProgram {
public:
    FightAffiliation aiAffiliation;
    bool isAttackersAi = false;

    NetAI();
};

} // namespace zq
