#pragma once
// The player's daily goals: the goal types of their table, the player's current goal instances, progress counted
// here and sent to the server, which answers when a goal is finished (and pays its reward); finished goals are
// shown at the next covered scene change.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/NetRequest.h"
#include "world/GoalCategory.h"

namespace zq {

class GoalType {
public:
    // One ","-split record; throws ParseError when it is not of its form.
    explicit GoalType(const std::string& record);
    int goalTypeId = 0;
    GoalCategory goalCategory = GoalCategory::unknown;
    int amountNeeded = 0;
    int reward = 0; // credits
    std::string name() const { return GoalCategoryUtils::GetName(goalCategory); }
    std::string description() const { return GoalCategoryUtils::GetDescription(goalCategory, amountNeeded); }
    static bool IsSupported(const GoalType& type) { return type.goalCategory != GoalCategory::unknown; }
};

class GoalInstance : public std::enable_shared_from_this<GoalInstance> {
public:
    int serverId = 0;
    std::shared_ptr<GoalType> goalType;
    bool inited = false;
    bool finished = false;
    int lastSyncedRecord = 0;

    int record() const { return record_; }
    // Clamped to the amount needed; a change after the instance is built is sent.
    void setRecord(int value);
    std::string GetName() const { return goalType->name(); }
    std::string GetDescription() const { return goalType->description(); }
    void SynchWithServer();
    void ProcessNetResult_GetGoalInstances(const std::string& res, const NetRequestException* exc,
                                           const std::any& misc);

private:
    int record_ = 0;
};

class GoalManager {
public:
    using GoalInstancePtr = std::shared_ptr<GoalInstance>;
    using InstancesCallback = std::function<void(const std::vector<GoalInstancePtr>&)>;

    static const std::vector<std::shared_ptr<GoalType>>& goalTypes();
    static bool goalInstancesReady();
    static const std::vector<GoalInstancePtr>& goalInstances();
    static bool goalInstancesCurrentlyDownloading();

    static void Init();
    static void ForceReinit();
    // An instances text the caller already has (the login or world reply), taken like a download's reply.
    static void ManualReinit(const std::string& goalsStr);
    static std::shared_ptr<GoalType> GetGoalTypeById(int id);
    // Hands the instances to the callback now or once they arrive; a null callback only asks for them.
    static void GetCurrentGoalInstances(InstancesCallback callback);
    static void ProcessNetResult_GetGoalInstances(const std::string& res, const NetRequestException* exc,
                                                  const std::any& misc);
    static void InvalidateGoalInstances();
    // The next run of the game starts with no goals and no download in flight (the last run's reply never comes).
    static void ResetRun();
    static void IncrementGoalOfCategory(GoalCategory category, int amount);
    // The finished instances in list order; none while not ready or when none is finished.
    static std::optional<std::vector<GoalInstancePtr>> GetFinishedGoals();
    static void DiscardGoal(int serverGoalId);
    static void GoalInstanceWasJustFinished(const GoalInstance& goal);
    // Every covered scene change calls it behind the cover.
    static void ShowFinishedGoals();
};

} // namespace zq
