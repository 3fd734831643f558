/*
 * Keeps the daily goal types and the player's goal instances in one static state and carries
 * progress to the server. Types are read from the saved table at first use; instances are
 * downloaded or handed in as text, then matched to their types. A changed record sends an update,
 * and the reply sets the player's credits and tells whether the goal is finished. Invalidating
 * empties the list, so the next request for instances downloads it again.
 */
#include "world/GoalManager.h"

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "core/util/DelimitedText.h"
#include "platform/core/Log.h"
#include "platform/device/Analytics.h"
#include "platform/text/Unicode.h"
#include "shell/ui/NguiWindowManager.h"
#include "world/Globe_Country.h"
#include "world/Ngui_FinishedGoalsWindow.h"

namespace zq {

namespace {

// Instance records of this length or shorter are skipped.
constexpr size_t shortestInstanceRecord = 2;
constexpr const char* finishedStatus = "finished";

struct State {
    bool inited = false;
    std::vector<std::shared_ptr<GoalType>> types;
    bool ready = false;
    std::vector<GoalManager::GoalInstancePtr> instances;
    bool downloading = false;
    std::vector<GoalManager::InstancesCallback> goalInstancesReadyCallbacks;
};

State& state() {
    static State s;
    return s;
}

State& withTypes() {
    State& s = state();
    // Init sets inited even when the table is missing, so reading the types does not report the
    // loss again on each use.
    if (!s.inited) GoalManager::Init();
    return s;
}

Analytics::EventData playerData(const GoalInstance& goal) {
    return {{"playerId", std::to_string(PlayerInfo::playerId())},
            {"country", Globe_Country::GetCountryName(PlayerInfo::countryId())},
            {"playerRep", std::to_string(PlayerInfo::reputation())},
            {"playerLevel", std::to_string(PlayerLevelSystem::GetLevelFromExp(PlayerInfo::experience()))},
            {"goalType", std::to_string(goal.goalType->goalTypeId)},
            {"goalCategory", GoalCategoryUtils::MemberName(goal.goalType->goalCategory)}};
}

} // namespace

GoalType::GoalType(const std::string& record) {
    // "7,win_hacks,5,100" is type 7 with 5 needed and a reward of 100.
    DelimitedText f(record, ',', "goal type");
    goalTypeId = f.toInt(0);
    goalCategory = GoalCategoryUtils::NameToCategory(f.text(1));
    amountNeeded = f.toInt(2);
    reward = f.toInt(3);
}

void GoalInstance::setRecord(int value) {
    int previous = record_;
    // goalType must be set before the first call. With 5 needed, a record of 4 raised by 3 becomes
    // 5; a further raise changes nothing and sends nothing.
    record_ = std::min(value, goalType->amountNeeded);
    if (inited && record_ != previous) SynchWithServer();
}

void GoalInstance::SynchWithServer() {
    if (record_ == lastSyncedRecord || finished) return;
    lastSyncedRecord = record_;
    // The request holds only a weak reference, so a reply for a goal that has since been freed is
    // ignored. The instance must be owned by a shared_ptr, or shared_from_this throws.
    std::weak_ptr<GoalInstance> self = shared_from_this();
    NetRequest::UpdateGoal(serverId, record_,
                           [self](const std::string& res, const NetRequestException* exc, const std::any& misc) {
                               if (auto goal = self.lock()) goal->ProcessNetResult_GetGoalInstances(res, exc, misc);
                           });
}

void GoalInstance::ProcessNetResult_GetGoalInstances(const std::string& res, const NetRequestException* exc,
                                                     const std::any&) {
    if (exc) {
        // A failed update drops the whole list, so the next download replaces the local records
        // with the server's.
        GoalManager::InvalidateGoalInstances();
    } else {
        // "finished,1200;" sets the credits to 1200, the new balance and not an amount to add, and
        // marks the goal finished.
        auto fields = Delimited::split(Delimited::split(res, ';').front(), ',');
        auto credits = fields.size() > 1 ? Delimited::parseInt(fields[1]) : std::nullopt;
        if (!credits) {
            Log::error("The goal progress reply cannot be read");
        } else {
            // Set before the finish is reported, because that event reads the balance as the
            // credits after the goal.
            PlayerInfo::setCurrency_credits(*credits);
            finished = Unicode::toLower(fields[0]) == finishedStatus;
            if (finished) GoalManager::GoalInstanceWasJustFinished(*this);
        }
    }
    if (lastSyncedRecord != record_) SynchWithServer();
}

const std::vector<std::shared_ptr<GoalType>>& GoalManager::goalTypes() {
    return withTypes().types;
}

bool GoalManager::goalInstancesReady() {
    return state().ready;
}

const std::vector<GoalManager::GoalInstancePtr>& GoalManager::goalInstances() {
    return state().instances;
}

bool GoalManager::goalInstancesCurrentlyDownloading() {
    return state().downloading;
}

void GoalManager::Init() {
    State& s = state();
    s.inited = true;
    s.types.clear();
    auto text = Persistence::GetGoalTypes().value_or("");
    if (text.empty()) {
        Persistence::SetOtherTablesSavedVersion(-1);
        Persistence::PersistenceRelatedError_DataMissing(Persistence::CachedTable::OtherTables);
        return;
    }
    for (const auto& record : Delimited::split(text, ';')) {
        if (record.empty()) continue;
        try {
            auto type = std::make_shared<GoalType>(record);
            if (GoalType::IsSupported(*type)) s.types.push_back(type);
        } catch (const ParseError& e) {
            Log::error("A goal type is skipped: {}", e.what());
        }
    }
}

void GoalManager::ForceReinit() {
    Init();
    // A request counted as in flight no longer blocks a new one; instances already built keep
    // their old type objects.
    state().downloading = false;
}

std::shared_ptr<GoalType> GoalManager::GetGoalTypeById(int id) {
    for (const auto& t : goalTypes())
        if (t->goalTypeId == id) return t;
    return nullptr;
}

void GoalManager::ManualReinit(const std::string& goalsStr) {
    ProcessNetResult_GetGoalInstances(goalsStr, nullptr, {});
}

void GoalManager::GetCurrentGoalInstances(InstancesCallback callback) {
    State& s = state();
    if (s.ready) {
        if (callback) callback(s.instances);
        return;
    }
    // Queued before the check for a running download, so several callers share one request and its
    // reply answers them all.
    if (callback) s.goalInstancesReadyCallbacks.push_back(std::move(callback));
    if (s.downloading) return;
    InvalidateGoalInstances();
    // Without a player the callback stays queued until a later list arrives.
    if (PlayerInfo::playerId() < 0) return;
    s.downloading = true;
    NetRequest::GetGoalInstances(PlayerInfo::playerId(), ProcessNetResult_GetGoalInstances);
}

void GoalManager::ProcessNetResult_GetGoalInstances(const std::string& res, const NetRequestException* exc,
                                                    const std::any&) {
    State& s = state();
    // A failed request leaves the instances not ready, and nothing in flight, so the next use asks again.
    if (exc) {
        // Waiting callbacks are not told of the failure; they stay queued for a later successful
        // reply.
        s.downloading = false;
        return;
    }
    s.instances.clear();
    for (const auto& record : Delimited::split(res, ';')) {
        if (record.size() <= shortestInstanceRecord) continue;
        try {
            // Field 0 is the server id, 2 the type id and 3 the record; field 1 is not read.
            DelimitedText f(record, ',', "goal instance");
            auto type = GetGoalTypeById(f.toInt(2));
            if (!type) continue;
            auto goal = std::make_shared<GoalInstance>();
            goal->serverId = f.toInt(0);
            goal->goalType = type;
            // Order matters: the type gives the limit for the clamp, and inited is set only
            // afterwards, so a record that came from the server is not sent back to it.
            goal->setRecord(f.toInt(3));
            goal->inited = true;
            goal->lastSyncedRecord = goal->record();
            s.instances.push_back(goal);
        } catch (const ParseError& e) {
            Log::error("A goal instance is skipped: {}", e.what());
        }
    }
    s.downloading = false;
    s.ready = true;
    // The waiting list is emptied and ready set before the calls, so a callback that asks for the
    // instances again is answered at once and does not change the list being walked.
    auto waiting = std::move(s.goalInstancesReadyCallbacks);
    s.goalInstancesReadyCallbacks.clear();
    for (const auto& callback : waiting)
        if (callback) callback(s.instances);
}

void GoalManager::InvalidateGoalInstances() {
    state().ready = false;
    state().instances.clear();
}

void GoalManager::IncrementGoalOfCategory(GoalCategory category, int amount) {
    if (!state().ready) return;
    // A reply may replace the list while this runs.
    auto instances = state().instances;
    for (const auto& goal : instances)
        if (goal->goalType->goalCategory == category) goal->setRecord(goal->record() + amount);
}

std::optional<std::vector<GoalManager::GoalInstancePtr>> GoalManager::GetFinishedGoals() {
    if (!state().ready) return std::nullopt;
    std::vector<GoalInstancePtr> finished;
    for (const auto& goal : state().instances)
        if (goal->finished) finished.push_back(goal);
    if (finished.empty()) return std::nullopt;
    return finished;
}

void GoalManager::DiscardGoal(int serverGoalId) {
    auto& list = state().instances;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->serverId != serverGoalId) continue;
        GoalInstancePtr goal = *it; // NOLINT(performance-unnecessary-copy-initialization): outlives the erase
        list.erase(it);
        auto data = playerData(*goal);
        data.emplace_back("goalProgress0To1", std::to_string(static_cast<float>(goal->record()) /
                                                             static_cast<float>(goal->goalType->amountNeeded)));
        Analytics::event("Goal discarded", data);
        return;
    }
}

void GoalManager::GoalInstanceWasJustFinished(const GoalInstance& goal) {
    auto data = playerData(goal);
    data.emplace_back("creditsGained", std::to_string(goal.goalType->reward));
    data.emplace_back("creditsAfter", std::to_string(PlayerInfo::currency_credits()));
    Analytics::event("Goal finished", data);
}

void GoalManager::ShowFinishedGoals() {
    auto finished = GetFinishedGoals();
    if (!finished) return;
    // Handed over before the window opens. Emptying the list afterwards keeps the same instances
    // from being shown again at the next call, and the null callback only starts the download of a
    // new list.
    Ngui_FinishedGoalsWindow::finishedGoals = *finished;
    NguiWindowManager::ShowWindow(NguiWindowType::FinishedGoalsWindow, false);
    InvalidateGoalInstances();
    GetCurrentGoalInstances(nullptr);
}

void GoalManager::ResetRun() {
    // Waiting callbacks are dropped without being called, and the types are read again at next
    // use.
    state() = State{};
}

} // namespace zq
