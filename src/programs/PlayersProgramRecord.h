#pragma once
// The player's holding of one program type: its stored level, the compiled copies ready to install, the copies
// waiting in the compile queue, the copies marked for deletion, and one real-time countdown: the running
// evolution of a virus, security or stealth program, or the running revival of an AI program.
//
// The server sends a record as six decimal integers separated by ",": record id, (unused), program type id,
// stored level, compiled copies, and the countdown negated (-90: 90 s left; 0 or more: none).
#include <string>
#include <string_view>

#include "programs/NetProgramType.h"

namespace zq {

class NetProgramProperties;

class PlayersProgramRecord {
public:
    // Throws ParseError for a malformed record and for one of a type the client does not know.
    explicit PlayersProgramRecord(std::string_view recordString);
    PlayersProgramRecord(NetProgramType programType, float evolveTimeRemaining);

    int serverId = -1;
    int programTypeId = 0;
    NetProgramType programType = NetProgramType::Empty;
    int helperForRemTimeCalcul = 0;
    int helperForQueueSync = 0;
    // Set when the stock drops the record; whoever keeps it fetches the type's record again.
    bool invalidated = false;

    // The type's table in the current scene. Looked up on every use: each scene reads its own table, and a
    // record outlives the scene that made it.
    NetProgramProperties* programProperties() const;

    // Parses a whole record; on a malformed one (too few fields, a field that is not a decimal integer, an
    // unknown type) throws ParseError and leaves the record as it was.
    void Set(std::string_view recordString);

    int numberCompiled() const;
    void setNumberCompiled(int count) { numberCompiled_ = count; }
    int numberToCompile() const { return numberToCompile_internal; }
    // Tells the stock when the count changes.
    void setNumberToCompile(int count);
    void SilentlyDecrementNumberToCompileInstances() { --numberToCompile_internal; }
    void SilentlySetNumberToCompile(int count) { numberToCompile_internal = count; }
    int numberToRemove() const;
    void setNumberToRemove(int count);
    // The level every caller uses: one below the stored level while an evolution runs.
    int level() const;
    void setLevel(int storedLevel) { level_internal = storedLevel; }
    int levelRaw() const { return level_internal; }
    float evolveTime() const;
    void setEvolveTime(float seconds);
    bool evolvementInProgress() const;
    float evolvementProgress() const;
    float aiReviveTime() const;
    void setAiReviveTime(float seconds) { setEvolveTime(seconds); }
    bool aiReady() const;
    // Seconds one copy takes at the effective level; 0 when the table has no such level.
    float GetCompilationTimeForOneItem() const;
    float GetCompilationProgressBasedOnTimeRemaining(float remainingTime) const;

    void Upgrade();
    void Revive();

private:
    bool isAI() const { return NetProgramTypeMethods::IsAI(programType); }
    // The running countdown at this moment of real time.
    float runningCountdown() const;

    int numberCompiled_ = 0;
    float evolveTime_internal = 0;
    double evolveTime_whenUpdated = 0;
    int numberToCompile_internal = 0;
    int numberToRemove_internal = 0;
    int level_internal = 1;
};

} // namespace zq
