#include "programs/NetProgramManager.h"

namespace zq {

std::shared_ptr<PlayersProgramRecord> NetProgramManager::GetProgramRecord(NetProgramType type) {
    auto it = records.find(type);
    return it == records.end() ? nullptr : it->second;
}

} // namespace zq
