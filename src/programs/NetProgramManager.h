#pragma once
// The player's program stock outside fights: one record per owned type, the compile queue, and the compile tasks
// running on the Compiler node's threads (one per effective level). Everything runs on the real-time clock and
// in every scene; idle threads take queued copies only in administration scenes. Every change of the queue or
// the tasks is reported to CompilationServerHandler, which keeps the server's copy in step.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/Tuples.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"
#include "programs/NetProgramType.h"
#include "programs/PlayersProgramRecord.h"

namespace zq {

enum class ProgramCompilationBlocker : int32_t {
    None = 0,
    CompilerNotAvailable = 1,
    ProgramLocked = 2,
    FreeLibrariesCapacityLow = 3,
    LowResources = 4,
};

namespace ProgramCompilationBlockerMethods {
std::string ErrorString(ProgramCompilationBlocker blocker);
} // namespace ProgramCompilationBlockerMethods

class NetProgramManager : public Component {
public:
    using RecordPtr = std::shared_ptr<PlayersProgramRecord>;
    // The record of the copy being compiled and the seconds it still needs; position i is thread i.
    using CompilationTask = Tuple<RecordPtr, float>;
    using TaskPtr = std::shared_ptr<CompilationTask>;

    // The pools of the two badges; the administration scenes register their templates.
    std::string evolvementProgressIndicatorTemplate = "EvolvementProgressIndicator";
    std::string compilationProgressIndicatorTemplate = "CompilationProgressIndicator";

    static NetProgramManager* instance();
    // Makes the kept instance when none exists.
    static void CheckInstance();

    static RecordPtr GetProgramRecord(NetProgramType programType);
    // The effective level; 0 when the type is not owned.
    static int GetProgramLevel(NetProgramType programType);
    static bool ProgramUnlocked(NetProgramType programType) { return GetProgramLevel(programType) > 0; }
    static const std::map<NetProgramType, RecordPtr>& GetAllProgramRecords();
    // Every record, in inventory order.
    static std::vector<RecordPtr> GetCompiledProgramsList();
    static const std::vector<RecordPtr>& GetCompilationQueues();
    static const std::vector<TaskPtr>& GetActiveCompilationTasks();
    static TaskPtr GetTaskForThread(int threadId);
    static float remainingCompilationTime();
    static int GetCompileProgramsSize();
    static int GetCompiledProgramsSize();
    static ProgramCompilationBlocker GetCompilationBlocker(NetProgramType programType);
    static bool CanCompileProgram(NetProgramType programType) {
        return GetCompilationBlocker(programType) == ProgramCompilationBlocker::None;
    }
    // Queues one copy; the caller has checked the blocker and paid.
    static void CompileProgram(NetProgramType programType);
    static bool TryCancelProgramCompilation(NetProgramType programType);
    static void InstantFinishCompilation();
    static void RemoveCompiledProgram(NetProgramType programType, int removeCount);
    // Without a string: a first development, replacing any record of the type. With one: updates or adds the
    // type's record; a malformed string changes nothing and answers the record the type had (or none).
    static RecordPtr AddProgramRecord(NetProgramType programType, const std::string* recordString = nullptr);
    // One queue entry of a reply: server type id, copies, seconds already compiled.
    static void AddQueueInfo(std::string_view details);
    static void AddAnonymousCompiledPrograms(NetProgramType programType, int count);
    static void ClearProgramRecords();
    static RecordPtr GetProgramUnderEvolvement();
    static void ProgramsStatusChanged();
    static void RecalculateCompileProgramsSize();
    static void ScheduleProgramsStatusChangeCheck();

    // Number of compile threads: the Compiler node's effective level, 0 without one.
    static int CompileThreadCount();

protected:
    void onCreate() override;
    void start() override;
    void frame() override;
    void onDestroy() override;

private:
    static void RecalculateRemainingCompilationTime();
    // The copy a free thread takes next, with its full compile time; none when nothing waits.
    static TaskPtr NextQueuedCopy();
    void SceneLoaded(const std::string& sceneName);

    double prevUpdateRealTimeSinceStartup = -1;
    Connection sceneLoadedConnection_;
};

} // namespace zq
