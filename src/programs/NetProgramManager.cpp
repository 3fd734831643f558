#include "programs/NetProgramManager.h"

namespace zq {

// The stock is filled from the server's program records, which nothing reads yet: the player owns nothing.
std::shared_ptr<PlayersProgramRecord> NetProgramManager::GetProgramRecord(NetProgramType) {
    return nullptr;
}
std::shared_ptr<PlayersProgramRecord> NetProgramManager::GetProgramUnderEvolvement() {
    return nullptr;
}
void NetProgramManager::ProgramsStatusChanged() {}

} // namespace zq
