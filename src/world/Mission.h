#pragma once
// One record of the missions table: a scripted target network, what opens it, what it pays, and the state that
// the evaluation of the player's mission logs gives it.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/util/Tuples.h"

namespace zq {

enum class MissionState { Unknown = -1, Opened = 0, Completed = 1, Declined = 2, Reachable = 3, Unreachable = 4 };

namespace MissionStateMethods {
// Completed, declined or unreachable: the mission will not be played again.
bool ConsideredClosed(MissionState state);
} // namespace MissionStateMethods

enum class MissionPopupMessageTrigger {
    Delay = 0,
    StealthPhaseStarted = 1,
    BrutePhaseStarted = 2,
    AllObjectivesFulfilled = 3
};

class Mission {
public:
    // The latest representable local time: a mission not closed yet.
    static constexpr int64_t neverClosed = std::numeric_limits<int64_t>::max();

    // The ","-fields of one record (28 or 29). Throws ParseError for a field that is not of its form.
    explicit Mission(const std::vector<std::string>& fields);

    int missionId = 0;
    std::string missionObjectives, missionModifiers;
    glm::vec2 hqPos{0};
    int countryId = 0;
    int skin = 0;
    std::string prerequisitiesString;
    std::vector<int> missionPrerequisities, negativeMissionPrerequisities, programPrerequisities,
        closedMissionsPrerequisities;
    int prerequisityLevel = 0, prerequisityReputation = 0, prerequisityCore = 0;
    int rewardCurrency0 = 0, rewardCurrency1 = 0, rewardCurrency2 = 0, rewardReputation = 0;
    int reactionTime = 0;   // seconds
    int messageBoxTime = 0; // seconds
    std::string net, nodes, programs;
    int maxLoot_money = 0, maxLoot_bcoins = 0;
    int showDelay = 0; // seconds
    std::string faction;

    // Written by the evaluation: local time in milliseconds (see ServerDateTime), the state, the sort mark.
    int64_t timeMissionClosedLocal = neverClosed;
    MissionState missionState = MissionState::Unknown;
    int topoSortHelper = 0;

    std::string characterName() const;
    std::string missionName() const;
    std::string message() const;
    std::string reactionMessage() const;
    std::string messageBoxMessage() const;
    std::string chatMessage() const;
    bool IsTraining() const;
    // (trigger, delay in seconds, speaker, line), in the order of the chat text.
    std::vector<Quadruple<MissionPopupMessageTrigger, int, std::string, std::string>> GetParsedChatMessages() const;

private:
    std::string term(const char* part) const;
};

} // namespace zq
