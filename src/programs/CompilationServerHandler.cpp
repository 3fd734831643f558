/*
 * Turns local changes to the compile queue and stock into spaced-out sync requests, and feeds the
 * replies back into the local records. A change raises the change id, which clears synched and
 * restarts the quiet period; frame() then decides when to send. Sending compares the present
 * totals with lastSynchData, and the id that goes with the request tells later whether its reply
 * is still current. A current reply rebuilds the records, a stale one adjusts lastSynchData alone.
 * Nearly all state is static, so it outlives the component, which supplies the frame, focus and
 * destruction hooks.
 */
#include "programs/CompilationServerHandler.h"

#include <algorithm>
#include <climits>

#include "administration/Ngui_Administration_CompilerWindow.h"
#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/util/DelimitedText.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgramManager.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/NguiWindowType.h"

namespace zq {

namespace {

constexpr int noQueuePlace = INT_MAX;

double Now() {
    return Engine::realtimeSinceStartup();
}

// True when there is nothing to send, or while a reply is being applied and the records are half
// rebuilt. The sends started by frames, focus loss and destruction all check it.
bool Quiet() {
    return CompilationServerHandler::synched || CompilationServerHandler::suppressQueueSynchs;
}

// Running copies are counted from the task list: 3 compiled, 2 queued and 1 running make 6. A copy
// that merely moves between these places leaves the total as it was, so progress alone gives the
// server nothing new.
int Total(const PlayersProgramRecord& record) {
    int total = record.numberCompiled() + record.numberToCompile();
    for (const auto& task : NetProgramManager::GetActiveCompilationTasks())
        if (task->item1.get() == &record) ++total;
    return total;
}

// Compile threads and the copies waiting for them or running on them.
int ThreadCount() {
    return NetProgramManager::CompileThreadCount();
}

int CopiesInWork() {
    int total = static_cast<int>(NetProgramManager::GetActiveCompilationTasks().size());
    for (const auto& record : NetProgramManager::GetCompilationQueues())
        total += record->numberToCompile();
    return total;
}

// Items of one character or none are separators left over, not records.
std::vector<std::string_view> Items(std::string_view section) {
    std::vector<std::string_view> items;
    for (auto item : Delimited::splitViews(section, ';'))
        if (item.size() > 1) items.push_back(item);
    return items;
}

NguiWindow* OpenCompilerWindow() {
    if (NguiWindowManager::GetActiveWindowType() != NguiWindowType::Administration_Compiler) return nullptr;
    return NguiWindowManager::activeWindow();
}

// The program records of a reply replace the stock.
void ReloadRecords(std::string_view section) {
    NetProgramManager::ClearProgramRecords();
    for (auto item : Items(section)) {
        const auto fields = Delimited::splitViews(item, ',');
        // The type id is the third field, so a record needs at least three fields to be read.
        auto id = fields.size() > 2 ? Delimited::parseInt(fields[2]) : std::nullopt;
        NetProgramType type;
        // A record of a type the client does not know is skipped, never taken for another type.
        if (!id || !NetProgramTypeUtils::GetNetProgramTypeById(*id, type)) continue;
        std::string record(item);
        NetProgramManager::AddProgramRecord(type, &record);
    }
}

void ReloadQueue(std::string_view section) {
    for (auto item : Items(section))
        NetProgramManager::AddQueueInfo(item);
}

// The pointer form of any_cast gives null instead of throwing, so a misc that holds anything but
// an int counts as stale.
bool MiscMatches(const std::any& misc) {
    const int* id = std::any_cast<int>(&misc);
    return id && *id == CompilationServerHandler::lastChangeId();
}

} // namespace

// Setting the same id again changes nothing. A new one restarts the quiet period, so changes at 10
// s and 12 s go out together, after 15 s. It also clears synched, which is why the sending methods
// set synched after calling this.
void CompilationServerHandler::setLastChangeId(int id) {
    if (id == lastChangeId_) return;
    lastChangeId_ = id;
    lastChangeTime = Now();
    synched = false;
}

void CompilationServerHandler::Init() {
    if (instance) return;
    // Callers run Init() before raising the change id; the other way round this would wipe the
    // fresh time stamp and the quiet period would seem to be over.
    lastChangeTime = 0;
    Engine::createObject("Zzz_CompilationServerHandler").addComponent<CompilationServerHandler>();
}

void CompilationServerHandler::onCreate() {
    instance = this;
    // A sync time later than now was taken on the clock of an earlier run of the engine, which starts again at 0:
    // it must not hold back this run's syncs until the clock catches up.
    if (lastPerformFullServerSyncTime > Now()) lastPerformFullServerSyncTime = Now() - minSyncSpacing;
    focusConnection_ = Engine::focusChanged().connect([](bool focused) { FocusChanged(focused); });
}

void CompilationServerHandler::onDestroy() {
    focusConnection_.disconnect();
    // A change still unsent when the scene ends goes out now rather than being lost with the scene.
    if (!Quiet()) PerformFullServerSync(true);
    // The pointer may already belong to a handler created later, which must stay registered.
    if (instance == this) instance = nullptr;
}

// Does not wait for minSyncSpacing, and passes true so that no callback is attached and the reply
// leaves the local records alone.
void CompilationServerHandler::FocusChanged(bool focused) {
    if (!focused && !Quiet()) PerformFullServerSync(true);
}

void CompilationServerHandler::frame() {
    // Two stages: the end of the quiet period, or an urgent change, only raises the flag, and the
    // next line sends once the spacing allows. After a sync at 20 s, an urgent change at 20.4 s
    // goes out in the first frame from 21 s on.
    if (!Quiet() && Now() - lastChangeTime > quietPeriod) RequestFullServerSync();
    if (performFullServerSyncAsSoonAsPossible && !Quiet() && Now() - lastPerformFullServerSyncTime >= minSyncSpacing)
        PerformFullServerSync(false);
}

// Belongs after a point where the local stock is taken to equal the server's, since types whose
// totals match this snapshot are left out of later syncs.
void CompilationServerHandler::SetLastSynchDataToCurrent() {
    lastSynchData.clear();
    for (const auto& [type, record] : NetProgramManager::GetAllProgramRecords())
        lastSynchData[type] = Total(*record);
}

void CompilationServerHandler::NewProgramCompilationStarted(const PlayersProgramRecord& ppr) {
    Init();
    const int threads = ThreadCount();
    // With little work in hand any change may soon reach a thread, so it is urgent. With 2 threads
    // that means up to 4 copies, queued and running together.
    bool soon = CopiesInWork() <= 2 * threads;
    if (!soon) {
        int c = 0;
        for (const auto& record : NetProgramManager::GetCompilationQueues()) {
            if (record->programType != ppr.programType) {
                c += record->numberToCompile();
                if (c >= threads) break;
            } else {
                // The minus one leaves out the new copy itself, so c counts the queued copies
                // ahead of it. With 2 threads and a queue of A 1, B 1, C 5, a new B has c = 1 and
                // is urgent, while a new C has c = 6 and can wait for the quiet period.
                c += record->numberToCompile() - 1;
                soon = c < threads;
                break;
            }
        }
    }
    setLastChangeId(lastChangeId() + 1);
    if (soon) RequestFullServerSync();
}

void CompilationServerHandler::ProgramCompilationCanceledFromQueue(const PlayersProgramRecord& ppr) {
    Init();
    const int threads = ThreadCount();
    bool soon = CopiesInWork() <= 2 * threads;
    if (!soon) {
        int c = 0;
        bool reached = false;
        // Unlike the walk for a new copy, this one does not stop early once c reaches the thread
        // count: reached would stay false and a change far down the queue would be taken for
        // urgent.
        for (const auto& record : NetProgramManager::GetCompilationQueues()) {
            c += record->numberToCompile();
            if (record->programType == ppr.programType) {
                reached = true;
                soon = c - 1 < threads;
                break;
            }
        }
        // The type has no copies left in the queue, so its former place can't be told, and the
        // change is treated as urgent.
        if (!reached) soon = true;
    }
    setLastChangeId(lastChangeId() + 1);
    if (soon) RequestFullServerSync();
}

void CompilationServerHandler::ProgramCompilationCanceledWhileCompiling(const PlayersProgramRecord&) {
    Init();
    // The id must be raised before the request: RequestFullServerSync() does nothing while synched
    // is still true.
    setLastChangeId(lastChangeId() + 1);
    RequestFullServerSync();
}

void CompilationServerHandler::ProgramDeletedFromAlreadyCompiled(const PlayersProgramRecord&) {
    Init();
    setLastChangeId(lastChangeId() + 1);
    RequestFullServerSync();
}

void CompilationServerHandler::AskForTheBalance() {
    if (SceneInfo::GetSceneType() != SceneType::Administration) return;
    Init();
    // A new change id: a sync still in flight is then stale, and its balance is not taken either.
    setLastChangeId(lastChangeId() + 1);
    // Set directly because RequestFullServerSync() drops a request made while suppressQueueSynchs
    // is on. This way the flag survives, and frame() sends when the suppression ends.
    performFullServerSyncAsSoonAsPossible = true;
}

void CompilationServerHandler::RequestFullServerSync() {
    if (!Quiet()) performFullServerSyncAsSoonAsPossible = true;
}

// Fills queueSyncList with the types whose totals differ from lastSynchData, in compile order.
// helperForQueueSync serves twice as scratch space: first for the total, then for the type's place
// in the work order, so the totals must be copied into the list before the places overwrite them.
void CompilationServerHandler::PrepareQueueSyncList() {
    queueSyncList.clear();
    const auto& records = NetProgramManager::GetAllProgramRecords();
    for (const auto& [type, record] : records)
        record->helperForQueueSync = record->numberCompiled() + record->numberToCompile();
    for (const auto& task : NetProgramManager::GetActiveCompilationTasks())
        ++task->item1->helperForQueueSync;
    for (const auto& [type, record] : records) {
        queueSyncList.emplace_back(type, record->helperForQueueSync);
        record->helperForQueueSync = noQueuePlace;
    }
    int k = 0;
    // The minimum keeps a type's earliest place. Tasks A, B, A followed by a queue of C, B give A
    // 0, B 1 and C 3; types without work keep noQueuePlace and sort last.
    for (const auto& task : NetProgramManager::GetActiveCompilationTasks())
        task->item1->helperForQueueSync = std::min(task->item1->helperForQueueSync, k++);
    for (const auto& record : NetProgramManager::GetCompilationQueues())
        record->helperForQueueSync = std::min(record->helperForQueueSync, k++);
    // Compile order; entries of one key keep the stock's order.
    for (size_t i = 1; i < queueSyncList.size(); ++i)
        for (size_t j = i; j > 0 && records.at(queueSyncList[j].item1)->helperForQueueSync <
                                        records.at(queueSyncList[j - 1].item1)->helperForQueueSync;
             --j)
            std::swap(queueSyncList[j], queueSyncList[j - 1]);
    // Walks backwards so that erasing an entry does not shift those still to be checked. A type
    // with no known server total stays in the list.
    for (size_t i = queueSyncList.size(); i-- > 0;) {
        auto it = lastSynchData.find(queueSyncList[i].item1);
        if (it == lastSynchData.end()) continue;
        if (it->second == queueSyncList[i].item2)
            queueSyncList.erase(queueSyncList.begin() + static_cast<std::ptrdiff_t>(i));
        else
            lastSynchData.erase(it);
    }
}

void CompilationServerHandler::PerformFullServerSync(bool noLocalRefresh) {
    PrepareQueueSyncList();
    // Gives the request an id of its own. If it goes out with 8, replies to earlier syncs no
    // longer match, and a further local change makes 9, so that this reply is stale too.
    setLastChangeId(lastChangeId() + 1);
    ++queueSynchSeqId;
    NetRequest::ProcessWebResultCallback callback;
    if (!noLocalRefresh) callback = ProcessNetResult_SyncCompilation;
    bitcoinsChangesWhenSent = PlayerInfo::balanceChanges(CurrencyType::Bitcoins);
    NetRequest::NetRequest_synchCompilation(queueSyncList, PlayerInfo::playerId(), queueSynchSeqId, std::move(callback),
                                            lastChangeId());
    lastPerformFullServerSyncTime = Now();
    performFullServerSyncAsSoonAsPossible = false;
    // Has to follow setLastChangeId(), which clears it; otherwise frame() would send again after
    // the quiet period without any change.
    synched = true;
}

// Sends the same list as PerformFullServerSync() but leaves queueSynchSeqId alone and always
// attaches a callback.
void CompilationServerHandler::PerformFullServerSyncAndFinish() {
    PrepareQueueSyncList();
    setLastChangeId(lastChangeId() + 1);
    bitcoinsChangesWhenSent = PlayerInfo::balanceChanges(CurrencyType::Bitcoins);
    NetRequest::NetRequest_synchAndFinishCompilation(queueSyncList, PlayerInfo::playerId(),
                                                     ProcessNetResult_SyncAndFinishCompilation, lastChangeId());
    lastPerformFullServerSyncTime = Now();
    performFullServerSyncAsSoonAsPossible = false;
    synched = true;
}

// Sends the count of every type in the compiled list, not just differences, and leaves the change
// id and synched untouched. With false there is no callback, so neither an error nor a success is
// handled here.
void CompilationServerHandler::RequestCompiledProgramsSynch(bool synchCompilationQueueAfterServerResponse) {
    std::vector<SyncEntry> counts;
    for (const auto& record : NetProgramManager::GetCompiledProgramsList())
        counts.emplace_back(record->programType, record->numberCompiled());
    NetRequest::ProcessWebResultCallback callback;
    if (synchCompilationQueueAfterServerResponse) callback = ProcessNetResult_EditCompiledProgramsNumbers;
    NetRequest::NetRequest_EditCompiledProgramsNumbers(PlayerInfo::playerId(), counts, std::move(callback));
}

// The reply's sections are split by '@': program records, then the queue, then the balance. An
// error or an empty reply leaves records and snapshot as they are.
void CompilationServerHandler::ProcessNetResult_SyncCompilation(const std::string& res, const NetRequestException* exc,
                                                                const std::any& misc) {
    if (exc) {
        NetRequest::NetRelatedError();
        return;
    }
    if (res.empty()) return;
    const auto sections = Delimited::split(res, '@');
    const std::string queue = sections.size() > 1 ? sections[1] : std::string();

    if (!MiscMatches(misc)) {
        // Stale: the stock keeps the changes made since; only the belief about the server changes.
        BelieveServerHolds(sections[0], queue);
        return;
    }

    NguiWindow* window = OpenCompilerWindow();
    if (window) window->ignoreExternallyCalledRefreshRequests = true;
    // The former value is put back at the end rather than false, so a suppression already in force
    // outlasts this reply.
    bool wasSuppressed = suppressQueueSynchs;
    suppressQueueSynchs = true;
    const bool editMode = Ngui_Administration_CompilerWindow::editModeEnabled;
    // The numbers marked for removal exist only locally and would be lost with the cleared
    // records, so they are set aside by type and put back after the reload. Types that were not
    // there before start at 0.
    if (editMode) {
        dictWithEditModeData.clear();
        for (const auto& [type, record] : NetProgramManager::GetAllProgramRecords())
            dictWithEditModeData[type] = record->numberToRemove();
    }
    ReloadRecords(sections[0]);
    ReloadQueue(queue);
    // Must come after both reloads, because the totals include the queued copies.
    SetLastSynchDataToCurrent();
    if (editMode) {
        for (const auto& [type, record] : NetProgramManager::GetAllProgramRecords()) {
            auto it = dictWithEditModeData.find(type);
            record->setNumberToRemove(it == dictWithEditModeData.end() ? 0 : it->second);
        }
    }
    if (window) {
        // Refreshes were held back while the records were incomplete; the flag is lifted first,
        // then the window is refreshed once with the finished stock.
        window->ignoreExternallyCalledRefreshRequests = false;
        NguiWindowManager::RefreshActWindow();
    }
    if (sections.size() > 2 && !sections[2].empty()) {
        // Takes the first field of the first item: "250,7;9" gives 250. Text that is not a number
        // leaves the balance alone.
        DelimitedText record(DelimitedText(sections[2], ';')[0], ',');
        if (auto coins = Delimited::parseInt(record.view(0)))
            PlayerInfo::SetCurrencyFromServer(CurrencyType::Bitcoins, *coins, bitcoinsChangesWhenSent);
    }
    suppressQueueSynchs = wasSuppressed;
}

// The first loop overwrites a type's total with its compiled count and the second adds the queued
// copies, so the order matters: 3 compiled and 2 queued give 5. Types the reply does not name keep
// their entry, and items with missing or unreadable numbers are passed over.
void CompilationServerHandler::BelieveServerHolds(std::string_view programsSection, std::string_view queueSection) {
    for (auto item : Items(programsSection)) {
        const auto fields = Delimited::splitViews(item, ',');
        auto id = fields.size() > 4 ? Delimited::parseInt(fields[2]) : std::nullopt;
        auto compiled = fields.size() > 4 ? Delimited::parseInt(fields[4]) : std::nullopt;
        NetProgramType type;
        if (id && compiled && NetProgramTypeUtils::GetNetProgramTypeById(*id, type)) lastSynchData[type] = *compiled;
    }
    for (auto item : Items(queueSection)) {
        const auto fields = Delimited::splitViews(item, ',');
        auto id = fields.size() > 1 ? Delimited::parseInt(fields[0]) : std::nullopt;
        auto count = fields.size() > 1 ? Delimited::parseInt(fields[1]) : std::nullopt;
        NetProgramType type;
        if (id && count && NetProgramTypeUtils::GetNetProgramTypeById(*id, type)) lastSynchData[type] += *count;
    }
}

void CompilationServerHandler::ProcessNetResult_SyncAndFinishCompilation(const std::string& res,
                                                                         const NetRequestException* exc,
                                                                         const std::any& misc) {
    if (exc) {
        NetRequest::NetRelatedError();
        return;
    }
    if (res.empty()) return;
    if (MiscMatches(misc)) {
        const auto sections = Delimited::split(res, '@');
        NguiWindow* window = OpenCompilerWindow();
        if (window) window->ignoreExternallyCalledRefreshRequests = true;
        bool wasSuppressed = suppressQueueSynchs;
        suppressQueueSynchs = true;
        // Only the program records and the balance are taken from this reply; its queue section is
        // not read.
        ReloadRecords(sections[0]);
        if (sections.size() > 2 && !sections[2].empty()) {
            DelimitedText record(DelimitedText(sections[2], ';')[0], ',');
            if (auto coins = Delimited::parseInt(record.view(0)))
                PlayerInfo::SetCurrencyFromServer(CurrencyType::Bitcoins, *coins, bitcoinsChangesWhenSent);
        }
        if (window) {
            window->ignoreExternallyCalledRefreshRequests = false;
            NguiWindowManager::RefreshActWindow();
        }
        suppressQueueSynchs = wasSuppressed;
    }
    SetLastSynchDataToCurrent();
}

void CompilationServerHandler::ProcessNetResult_EditCompiledProgramsNumbers(const std::string&,
                                                                            const NetRequestException* exc,
                                                                            const std::any&) {
    if (exc) {
        NetRequest::NetRelatedError();
        return;
    }
    if (OpenCompilerWindow()) {
        NetProgramManager::RecalculateCompileProgramsSize();
        NguiWindowManager::RefreshActWindow();
    }
    // Sends something only if a local change is still waiting; when synched is true this call has
    // no effect.
    RequestFullServerSync();
}

void CompilationServerHandler::ResetRun() {
    lastChangeTime = lastPerformFullServerSyncTime = 0;
    queueSyncList.clear();
    lastSynchData.clear();
    dictWithEditModeData.clear();
    performFullServerSyncAsSoonAsPossible = synched = suppressQueueSynchs = false;
    // Written directly, since setLastChangeId() would stamp lastChangeTime with the clock of the
    // run that is ending.
    queueSynchSeqId = lastChangeId_ = 0;
}

} // namespace zq
