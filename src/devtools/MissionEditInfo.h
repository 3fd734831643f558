#pragma once
// The mission the mission editor is editing: a record of MissionManager's table, changed in place.
#include <memory>

namespace zq {

class Mission;
class ProcessingIndicator;

class MissionEditInfo {
public:
    static inline std::shared_ptr<Mission> mission;

    // The edited mission; on first use the last mission of the table, or none when the table has none.
    static Mission* Get();
    // Hands the edited mission to the server's save; the indicator (may be null) is hidden when it answers.
    static void SaveActMissionStateToServer(ProcessingIndicator* processingIndicator);
};

} // namespace zq
