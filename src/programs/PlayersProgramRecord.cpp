/*
 * Turns a server record into the player's holding of one program type and derives the level, copy
 * counts and progress that callers see. One timer value and the real time of its setting serve
 * both evolution and AI revival; setEvolveTime writes both together and asks for the notifications
 * to be planned again. Upgrade raises the stored level at once and starts the timer, while level()
 * holds the new level back until the timer ends. Table columns are read through Entry, so a level
 * without a row yields 0.
 */
#include "programs/PlayersProgramRecord.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

#include "core/state/PlayerInfo.h"
#include "core/util/DelimitedText.h"
#include "platform/scene/Engine.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramSettings.h"
#include "services/NotificationManager.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {

constexpr size_t recordFields = 6;

// The entry of a per-level column at a 1-based position; 0 outside the column.
int Entry(const std::vector<int>* column, int position) {
    if (!column || position < 1 || static_cast<size_t>(position) > column->size()) return 0;
    return (*column)[static_cast<size_t>(position) - 1];
}

} // namespace

PlayersProgramRecord::PlayersProgramRecord(std::string_view recordString) {
    Set(recordString);
}

// Throws for Empty and Sec_GuardianIce, which have no server id. The stored level stays at 1 and
// the counts at 0 until they are set.
PlayersProgramRecord::PlayersProgramRecord(NetProgramType type, float evolveTimeRemaining)
    : programTypeId(NetProgramTypeUtils::GetNetProgramTypeId(type))
    , programType(type) {
    setEvolveTime(evolveTimeRemaining);
}

NetProgramProperties* PlayersProgramRecord::programProperties() const {
    return NetProgramTypeMethods::GetProgramProperties(programType);
}

void PlayersProgramRecord::Set(std::string_view recordString) {
    DelimitedText fields(recordString, ',', "program record");
    if (fields.size() < recordFields) throw ParseError(fmt::format("program record too short: {}", recordString));
    // All six fields are converted and checked before the first member is written, so a throw
    // leaves the record untouched. The second field is not used, yet it must still be an integer.
    std::array<int, recordFields> v{};
    for (size_t i = 0; i < recordFields; ++i)
        v[i] = fields.toInt(i);
    NetProgramType type;
    if (!NetProgramTypeUtils::GetNetProgramTypeById(v[2], type))
        throw ParseError(fmt::format("program record of an unknown type: {}", recordString));
    // Level 0 is a record the server may hold (nothing developed yet); a level the table does not have is not.
    auto* props = NetProgramTypeMethods::GetProgramProperties(type);
    if (v[3] < 0 || !props || v[3] > props->levelCount())
        throw ParseError(fmt::format("program record of a level outside the table: {}", recordString));

    serverId = v[0];
    programTypeId = v[2];
    programType = type;
    level_internal = v[3];
    numberCompiled_ = v[4];
    // A field of -90 becomes 90 s left; zero or a positive field gives a countdown that has
    // already ended.
    setEvolveTime(static_cast<float>(-v[5]));
}

int PlayersProgramRecord::numberCompiled() const {
    if (!isAI()) return numberCompiled_;
    return numberCompiled_ >= 1 && evolveTime_internal <= 0 ? 1 : 0;
}

void PlayersProgramRecord::setNumberToCompile(int count) {
    if (count == numberToCompile_internal) return;
    numberToCompile_internal = count;
    NetProgramManager::ProgramsStatusChanged();
}

// Limited again on reading, because the compiled copies may have dropped since the mark was set.
int PlayersProgramRecord::numberToRemove() const {
    if (isAI()) return 0;
    return std::min(numberToRemove_internal, numberCompiled());
}

void PlayersProgramRecord::setNumberToRemove(int count) {
    numberToRemove_internal = std::min(count, numberCompiled());
}

// With a stored level of 3 and an evolution running, callers get 2; once the countdown reaches 0
// they get 3 without any further call.
int PlayersProgramRecord::level() const {
    return evolveTime() > 0 ? level_internal - 1 : level_internal;
}

// Set to 90 and read 30 s later this gives 60. It goes below zero after the end, so callers test
// for <= 0, not for 0.
float PlayersProgramRecord::runningCountdown() const {
    return evolveTime_internal - static_cast<float>(Engine::realtimeSinceStartup() - evolveTime_whenUpdated);
}

float PlayersProgramRecord::evolveTime() const {
    if (isAI()) return 0;
    // Outside the administration scenes the evolution stands still at its last setting.
    if (SceneTypeMethods::IsAdministration(SceneInfo::GetSceneType())) return runningCountdown();
    return evolveTime_internal;
}

void PlayersProgramRecord::setEvolveTime(float seconds) {
    evolveTime_internal = seconds;
    evolveTime_whenUpdated = Engine::realtimeSinceStartup();
    NotificationManager::RequestNotificationsReplanning();
}

bool PlayersProgramRecord::evolvementInProgress() const {
    return !isAI() && evolveTime() > 0;
}

// The stored level is already the one being evolved to, so its row holds the full duration: 50 s
// left of 200 gives 0.75.
float PlayersProgramRecord::evolvementProgress() const {
    float remaining = evolveTime();
    if (isAI() || remaining <= 0) return 1;
    int total = Entry(programProperties() ? &programProperties()->evolveTime : nullptr, level_internal);
    if (total <= 0) return 1;
    return 1 - remaining / static_cast<float>(total);
}

float PlayersProgramRecord::aiReviveTime() const {
    return isAI() ? runningCountdown() : 0;
}

bool PlayersProgramRecord::aiReady() const {
    return isAI() && level_internal > 0 && numberCompiled_ > 0 && aiReviveTime() <= 0;
}

float PlayersProgramRecord::GetCompilationTimeForOneItem() const {
    return static_cast<float>(Entry(programProperties() ? &programProperties()->compileTime : nullptr, level()));
}

float PlayersProgramRecord::GetCompilationProgressBasedOnTimeRemaining(float remainingTime) const {
    float total = GetCompilationTimeForOneItem();
    if (total <= 0) return 1;
    return 1 - remainingTime / total;
}

void PlayersProgramRecord::Upgrade() {
    if (evolvementInProgress() || !programProperties() || level_internal >= programProperties()->levelCount()) return;
    // The experience is that of the level being entered, hence + 1 before the increment; the
    // evolution time below uses the raised level directly.
    PlayerInfo::setExperience(PlayerInfo::experience() + Entry(&programProperties()->exp, level_internal + 1));
    ++level_internal;
    setEvolveTime(static_cast<float>(Entry(&programProperties()->evolveTime, level_internal)));
    NetProgramManager::ProgramsStatusChanged();
}

// Counts the copy as present at once, but aiReady() stays false until the countdown started here
// has run out.
void PlayersProgramRecord::Revive() {
    if (!isAI() || aiReady() || aiReviveTime() > 0) return;
    numberCompiled_ = 1;
    setEvolveTime(
        static_cast<float>(Entry(programProperties() ? &programProperties()->compileTime : nullptr, level_internal)));
    NetProgramManager::ProgramsStatusChanged();
}

} // namespace zq
