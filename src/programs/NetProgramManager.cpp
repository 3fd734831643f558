#include "programs/NetProgramManager.h"

namespace zq {

std::shared_ptr<PlayersProgramRecord> NetProgramManager::GetProgramRecord(NetProgramType type) {
    auto it = records.find(type);
    return it == records.end() ? nullptr : it->second;
}

std::shared_ptr<PlayersProgramRecord> NetProgramManager::GetProgramUnderEvolvement() {
    for (auto& [type, record] : records)
        if (record && record->evolveTime > 0) return record;
    return nullptr;
}

// The compile windows follow the Compiler's state; until they exist nothing does.
void NetProgramManager::ProgramsStatusChanged() {}

} // namespace zq
