#pragma once
// Keeps the server's compile queue and stock in step with the local ones, with as few requests as possible.
// Every local change raises a change id; a sync goes out after 3 s without further changes, or as soon as the
// previous one is 1 s old when the change matters at once; losing the focus sends at once. A sync carries only
// the types whose totals (compiled + queued + compiling copies) differ from what the server is believed to
// hold. A reply is applied only when nothing changed after its request; otherwise it only updates that belief.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/protocol/NetRequestException.h"
#include "core/util/Tuples.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"
#include "programs/NetProgramType.h"

namespace zq {

class PlayersProgramRecord;

class CompilationServerHandler : public Component {
public:
    using SyncEntry = Tuple<NetProgramType, int>;

    static constexpr double quietPeriod = 3;
    static constexpr double minSyncSpacing = 1;

    static inline CompilationServerHandler* instance = nullptr;
    static inline double lastChangeTime = 0;
    static inline std::vector<SyncEntry> queueSyncList;
    static inline std::map<NetProgramType, int> lastSynchData;
    static inline double lastPerformFullServerSyncTime = 0;
    static inline bool performFullServerSyncAsSoonAsPossible = false;
    static inline bool synched = false;
    static inline bool suppressQueueSynchs = false;
    static inline std::map<NetProgramType, int> dictWithEditModeData;
    static inline int queueSynchSeqId = 0;
    // The count of B-coin changes (PlayerInfo::balanceChanges) when the last sync went out; its reply's balance
    // is taken only when the count is the same.
    static inline int bitcoinsChangesWhenSent = 0;

    static int lastChangeId() { return lastChangeId_; }
    static void setLastChangeId(int id);

    // Makes "Zzz_CompilationServerHandler" in the current scene when no handler exists.
    static void Init();
    static void ResetQueueSynchSeqId() { queueSynchSeqId = 0; }
    // The next run of the game starts unsynchronised, with no change pending (its times count on the clock of one
    // run).
    static void ResetRun();
    static void SetLastSynchDataToCurrent();
    static void NewProgramCompilationStarted(const PlayersProgramRecord& ppr);
    static void ProgramCompilationCanceledFromQueue(const PlayersProgramRecord& ppr);
    static void ProgramCompilationCanceledWhileCompiling(const PlayersProgramRecord& ppr);
    static void ProgramDeletedFromAlreadyCompiled(const PlayersProgramRecord& ppr);
    static void RequestFullServerSync();
    static void PerformFullServerSync(bool noLocalRefresh);
    static void PerformFullServerSyncAndFinish();
    static void RequestCompiledProgramsSynch(bool synchCompilationQueueAfterServerResponse);
    // A local change has been made since the last sync request or load, and not sent yet.
    static bool ChangeUnsent() { return !synched; }
    // The snapshot takes what a reply's program records and queue entries say the server holds, type by type.
    static void BelieveServerHolds(std::string_view programsSection, std::string_view queueSection);
    // A reply's B-coins may be older than the balance shown: a sync goes out as soon as the spacing allows, and
    // its reply carries the server's balance. Only on the player's own network, whose stock is the server's.
    static void AskForTheBalance();

    static void ProcessNetResult_SyncCompilation(const std::string& res, const NetRequestException* exc,
                                                 const std::any& misc);
    static void ProcessNetResult_SyncAndFinishCompilation(const std::string& res, const NetRequestException* exc,
                                                          const std::any& misc);
    static void ProcessNetResult_EditCompiledProgramsNumbers(const std::string& res, const NetRequestException* exc,
                                                             const std::any& misc);

protected:
    void onCreate() override;
    void frame() override;
    void onDestroy() override;

private:
    static void PrepareQueueSyncList();
    static void FocusChanged(bool focused);

    static inline int lastChangeId_ = 0;
    Connection focusConnection_;
};

} // namespace zq
