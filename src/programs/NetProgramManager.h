#pragma once
// The player's stock of programs: one record per owned type, the compile queue and evolution.
#include <memory>

#include "programs/NetProgramType.h"

namespace zq {

class PlayersProgramRecord {
public:
    NetProgramType programType = NetProgramType::Empty;
    int level = 0;
    // Seconds until an AI program is usable again; 0 or less when it is.
    float aiReviveTime = 0;
};

class NetProgramManager {
public:
    // The player's record of a type, or none.
    static std::shared_ptr<PlayersProgramRecord> GetProgramRecord(NetProgramType type);
    // The record being evolved, or none.
    static std::shared_ptr<PlayersProgramRecord> GetProgramUnderEvolvement();
    // A Compiler finished a build: the compile threads may have changed.
    static void ProgramsStatusChanged();
};

} // namespace zq
