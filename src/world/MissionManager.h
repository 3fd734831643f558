#pragma once
// The missions table, the player's mission logs and the evaluated state of each mission. The stored table is
// read at first use; the logs come with the login reply or by request, and stop being valid at every
// invalidation. States are not cached: each query evaluates them again.
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/NetRequest.h"
#include "world/Mission.h"
#include "world/MissionLog.h"

namespace zq {

class MissionManager {
public:
    using MissionPtr = std::shared_ptr<Mission>;
    using MissionLogPtr = std::shared_ptr<MissionLog>;

    // The supported missions and every parsed record, in table order.
    static const std::vector<MissionPtr>& missions();
    static const std::vector<MissionPtr>& allMissionsIncludingUnsupported();
    // The last parse ran without a MissionSettings in the scene (so no mission was supported).
    static inline bool initedWithUnknownCharactersInfo = true;

    // Parses the table text, or the stored table when the text is empty.
    static void Init(const std::string& missionsStr);
    static void ForceReinit(const std::string& missionsStr) { Init(missionsStr); }
    // Empties the list of missions (the makers' scenes show none); the next Init fills it again.
    static void ClearMissionList();
    // The table was read once.
    static bool initedTable();
    static bool MissionTypeSupported(const std::string& missionType);
    static MissionPtr GetMission(int missionId);

    static bool missionLogsReady();
    // The logs when ready; otherwise asks for them and hands out an empty list.
    static const std::vector<MissionLogPtr>& missionLogs();
    static bool missionLogsCurrentlyRefreshing();
    static void RequestLogsRefresh();
    static void ProcessNetResult_GetMissionLogs(const std::string& res, const NetRequestException* exc,
                                                const std::any& misc);
    static void ManualReinitMissionLogs(const std::string& missionLogsStr);
    static void InvalidateMissionLogs();
    static MissionLogPtr GetLogForMission(int missionId);

    static void EvaluateMissionStates();
    // The missions to offer now; in a tutorial scene only mission 1, without the logs.
    static std::vector<MissionPtr> GetCurrentlyAvailableMissions();
    // The completed missions whose news message is current.
    static std::vector<MissionPtr> GetMissionsWithCurrentlyActiveWorldNews();

    // The mission of the tutorial scenes.
    static constexpr int tutorialMissionId = 1;
    // Days a completed mission's news message stays in the news.
    static constexpr int64_t worldNewsDays = 7;
};

} // namespace zq
