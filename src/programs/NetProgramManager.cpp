/*
 * Keeps the player's program records, the queue of copies waiting to compile and the tasks now
 * compiling, all in one static stock shared by the static methods. A copy is counted first as
 * waiting on its record, then as a task, and finally as compiled on the record. The component's
 * frame only runs the task times down; ProgramsStatusChanged moves copies between these states and
 * then refreshes the sizes, times, windows and badges. Methods that edit the queue or tasks
 * therefore end by calling it, and whoever starts a waiting copy must also lower its record's
 * count.
 */
#include "programs/NetProgramManager.h"

#include <algorithm>
#include <climits>

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_CompilationProgressIndicator_Node.h"
#include "administration/Ngui_Administration_CompilerWindow.h"
#include "administration/Ngui_Administration_EvolvementProgressIndicator_Node.h"
#include "administration/Ngui_Administration_FillCurrencyButton.h"
#include "core/state/CurrencyType.h"
#include "core/state/EconomyUtils.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/visuals/LibraryFillIndicatorController.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "programs/CompilationServerHandler.h"
#include "programs/NetProgram.h"
#include "programs/NetProgramSettings.h"
#include "programs/security/NetSecurity_Turret.h"
#include "programs/viruses/NetVirus_Beam.h"
#include "programs/viruses/NetVirus_Worms.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/NguiWindowType.h"

namespace zq {

namespace {

using RecordPtr = NetProgramManager::RecordPtr;
using TaskPtr = NetProgramManager::TaskPtr;

// A compiling copy with this little left can no longer be cancelled.
constexpr float minCancellableCompileTime = 5;
// An instant finish of less than this is not sold.
constexpr float minInstantFinishTime = 1;
// The refresh after an evolution ends comes this much later, so that the record reads as finished.
constexpr double evolutionEndMargin = 0.1;
constexpr float missionAnnouncementDelay = 1;

// Lives apart from the component, so records and tasks do not depend on which instance exists.
struct Stock {
    std::map<NetProgramType, RecordPtr> programs;
    // A record stands here once however many copies wait; its numberToCompile holds the count.
    std::vector<RecordPtr> compilationQueue;
    // A copy in this list has already been taken off its record's numberToCompile, so waiting and
    // running copies can be added up without counting one twice.
    std::vector<TaskPtr> activeCompilationTasks;
    RoutineHandle evolutionEndCheck;
    Ref<NetProgramManager> instance;
    // Valid only together with the time below: the remaining time is this value less the seconds
    // passed since then.
    float remainingCompilationTimeWhenCalculated = 0;
    double timeWhenRemainingCompilationTimeCalculated = 0;
    Ref<Ngui_Administration_EvolvementProgressIndicator_Node> evolvementProgressIndicator;
    Ref<Ngui_Administration_CompilationProgressIndicator_Node> compilationProgressIndicator;
    // Library units of finished copies only; the next field adds the waiting and running ones.
    int compiledProgramsSize = 0;
    int compileProgramsSize = 0;
};

// Built on first use, so the static methods work before any component has been created.
Stock& S() {
    static Stock stock;
    return stock;
}

bool InAdministrationScene() {
    return SceneTypeMethods::IsAdministration(SceneInfo::GetSceneType());
}

// The entry of a column at a 1-based level; 0 outside it.
int Entry(const std::vector<int>& column, int level) {
    if (level < 1 || static_cast<size_t>(level) > column.size()) return 0;
    return column[static_cast<size_t>(level) - 1];
}

// Library units of one copy: the record's effective level, at least 1.
int CopySize(const PlayersProgramRecord& record) {
    if (!record.programProperties()) return 0;
    return Entry(record.programProperties()->size, std::max(record.level(), 1));
}

bool CompilerWindowOpen() {
    return NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_Compiler;
}

bool CompilerOrEvolverWindowOpen() {
    auto type = NguiWindowManager::GetActiveWindowType();
    return type == NguiWindowType::Administration_Compiler || type == NguiWindowType::Administration_Evolver;
}

// Spawns the badge at the node only while the reference is empty, so repeated calls refresh the
// same badge. Without a node, a pool name or a registered template nothing is spawned, and a later
// call tries again.
template <class Badge> void EnsureBadge(Ref<Badge>& badge, const std::string& pool, NetNode* node) {
    if (!badge && node && !pool.empty() && Pools::hasTemplate(pool)) {
        SceneObject& made = Pools::spawn(pool, node->object().position());
        badge = made.getComponentInChildren<Badge>(true);
        if (badge) badge->associatedNode = node;
    }
    if (badge) badge->Refresh();
}

Routine RefreshAfter(double seconds) {
    co_await Wait::realSeconds(seconds);
    NetProgramManager::ProgramsStatusChanged();
}

} // namespace

// None and CompilerNotAvailable have no text of their own and give an empty string.
std::string ProgramCompilationBlockerMethods::ErrorString(ProgramCompilationBlocker blocker) {
    switch (blocker) {
    case ProgramCompilationBlocker::ProgramLocked:
        return ML::Text("cannotCompile_programNotYetDeveloped");
    case ProgramCompilationBlocker::FreeLibrariesCapacityLow:
        return ML::Text("cannotCompile_noLibrarySpaceLeft");
    case ProgramCompilationBlocker::LowResources:
        return ML::Text("notEnoughBCoins_raw");
    default:
        return {};
    }
}

NetProgramManager* NetProgramManager::instance() {
    return S().instance.get();
}

// The new component enters itself in the stock in onCreate, which is why nothing is stored here.
void NetProgramManager::CheckInstance() {
    if (!instance()) Engine::createObject("Zzz_NetProgramManager").addComponent<NetProgramManager>();
}

int NetProgramManager::CompileThreadCount() {
    NetNode* compiler = NetNodeManager::compilerNode();
    return compiler ? compiler->level() : 0;
}

RecordPtr NetProgramManager::GetProgramRecord(NetProgramType programType) {
    auto it = S().programs.find(programType);
    return it == S().programs.end() ? nullptr : it->second;
}

int NetProgramManager::GetProgramLevel(NetProgramType programType) {
    auto record = GetProgramRecord(programType);
    return record ? record->level() : 0;
}

const std::map<NetProgramType, RecordPtr>& NetProgramManager::GetAllProgramRecords() {
    return S().programs;
}

std::vector<RecordPtr> NetProgramManager::GetCompiledProgramsList() {
    std::vector<RecordPtr> list;
    for (const auto& [type, record] : S().programs)
        list.push_back(record);
    // Stable: types of one position keep the stock's order.
    auto position = [](const RecordPtr& r) {
        // A record without properties sorts as if its position were 1.
        return r->programProperties() ? r->programProperties()->inInventoryPosition : 1;
    };
    // Insertion sort: positions 3, 1, 2 become 1, 3, 2 and then 1, 2, 3. The comparison must stay
    // strict, or equal positions would swap.
    for (size_t i = 1; i < list.size(); ++i)
        for (size_t j = i; j > 0 && position(list[j]) < position(list[j - 1]); --j)
            std::swap(list[j], list[j - 1]);
    return list;
}

const std::vector<RecordPtr>& NetProgramManager::GetCompilationQueues() {
    return S().compilationQueue;
}

const std::vector<TaskPtr>& NetProgramManager::GetActiveCompilationTasks() {
    return S().activeCompilationTasks;
}

// The index is a place in the task list, not a lasting identity: when a task is erased, the later
// ones move down by one. A place at or beyond the thread count answers null even if a task stands
// there.
TaskPtr NetProgramManager::GetTaskForThread(int threadId) {
    const auto& tasks = S().activeCompilationTasks;
    if (threadId < 0 || static_cast<size_t>(threadId) >= tasks.size() || !NetNodeManager::compilerNode() ||
        threadId >= CompileThreadCount())
        return nullptr;
    return tasks[static_cast<size_t>(threadId)];
}

// Counts down between recalculations without touching the tasks: 40 seconds calculated at time 100
// reads as 28 at time 112, and never below 0.
float NetProgramManager::remainingCompilationTime() {
    double passed = Engine::realtimeSinceStartup() - S().timeWhenRemainingCompilationTimeCalculated;
    return std::max(0.0f, S().remainingCompilationTimeWhenCalculated - static_cast<float>(passed));
}

int NetProgramManager::GetCompileProgramsSize() {
    return S().compileProgramsSize;
}

int NetProgramManager::GetCompiledProgramsSize() {
    return S().compiledProgramsSize;
}

// Takes the first record in queue order that still has copies waiting. The record's count is left
// alone, so a caller that starts the task must lower it, or the same copy would be handed out
// again.
TaskPtr NetProgramManager::NextQueuedCopy() {
    for (const auto& record : S().compilationQueue)
        if (record->numberToCompile() > 0)
            return std::make_shared<CompilationTask>(record, record->GetCompilationTimeForOneItem());
    return nullptr;
}

// Reports the first obstacle found, so the order of the tests decides which reason the player sees
// when several apply.
ProgramCompilationBlocker NetProgramManager::GetCompilationBlocker(NetProgramType programType) {
    using B = ProgramCompilationBlocker;
    if (!NetNodeManager::CompilerReady()) return B::CompilerNotAvailable;
    // Passing this test means that a record exists with a level of at least 1, which the lines
    // below rely on when they use the record.
    if (!ProgramUnlocked(programType)) return B::ProgramLocked;
    // The stored size is only as fresh as its last calculation, so it is renewed before being
    // compared with the capacity.
    RecalculateCompileProgramsSize();
    auto record = GetProgramRecord(programType);
    const NetProgramProperties* props = record->programProperties();
    int level = record->level();
    if (!props) return B::ProgramLocked;
    // Waiting and running copies already claim their space. With a capacity of 100 and 96 units
    // claimed, a copy of size 4 still fits and one of size 5 does not.
    if (NetNodeManager::GetLibrariesCapacity() < S().compileProgramsSize + Entry(props->size, level))
        return B::FreeLibrariesCapacityLow;
    if (PlayerInfo::GetCurrencyAmount(CurrencyType::Bitcoins) < Entry(props->compilePrice, level))
        return B::LowResources;
    return B::None;
}

void NetProgramManager::CompileProgram(NetProgramType programType) {
    auto record = GetProgramRecord(programType);
    if (!record) return;
    record->setNumberToCompile(record->numberToCompile() + 1);
    auto& queue = S().compilationQueue;
    // Another copy of a queued type only raises the count and keeps the type's place in the queue.
    if (std::find(queue.begin(), queue.end(), record) == queue.end()) queue.push_back(record);
    CompilationServerHandler::NewProgramCompilationStarted(*record);
    // This may start the copy at once on an idle thread, so the server is told of the new copy
    // first.
    ProgramsStatusChanged();
}

// Gives up a waiting copy if there is one, and otherwise a running one. The price is paid back
// only after one of them has really been removed; the early exits refund nothing.
bool NetProgramManager::TryCancelProgramCompilation(NetProgramType programType) {
    auto record = GetProgramRecord(programType);
    if (!record) return false;
    auto& queue = S().compilationQueue;
    auto queued = std::find_if(queue.begin(), queue.end(), [&](const RecordPtr& r) {
        return r->programType == programType && r->numberToCompile() > 0;
    });
    if (queued != queue.end()) {
        const RecordPtr& waiting = *queued;
        // An entry whose count drops to zero stays in the queue until ProgramsStatusChanged
        // removes it.
        waiting->SilentlyDecrementNumberToCompileInstances();
        CompilationServerHandler::ProgramCompilationCanceledFromQueue(*waiting);
    } else {
        auto& tasks = S().activeCompilationTasks;
        int chosen = -1;
        for (int i = static_cast<int>(tasks.size()) - 1; i >= 0; --i) {
            const auto& task = tasks[static_cast<size_t>(i)];
            if (task->item1->programType != programType) continue;
            // Picks the copy with the most time left, so the least work is lost. If even that one
            // is too near its end, no running copy of the type can be cancelled.
            if (chosen < 0 || task->item2 > tasks[static_cast<size_t>(chosen)]->item2) chosen = i;
        }
        if (chosen < 0) return false;
        if (tasks[static_cast<size_t>(chosen)]->item2 <= minCancellableCompileTime) return false;
        // The record is still needed for the server call after its task is gone, so the pointer is
        // copied before the erase.
        RecordPtr compiling = tasks[static_cast<size_t>(chosen)]->item1;
        tasks.erase(tasks.begin() + chosen);
        // No copy of this type is waiting in this branch, so the freed thread passes to another
        // type.
        if (auto next = NextQueuedCopy()) {
            next->item1->SilentlyDecrementNumberToCompileInstances();
            tasks.push_back(next);
        }
        CompilationServerHandler::ProgramCompilationCanceledWhileCompiling(*compiling);
    }
    int level = GetProgramLevel(programType);
    if (level >= 1 && record->programProperties()) {
        // Pays the table price for the type's current level.
        PlayerInfo::AddCurrency(Entry(record->programProperties()->compilePrice, level), CurrencyType::Bitcoins);
        ProgramsStatusChanged();
    }
    return true;
}

void NetProgramManager::InstantFinishCompilation() {
    Ngui_Administration_CompilerWindow::EditCompiledProgramsInventory_Cancel();
    // The price depends on the remaining time, so that is worked out afresh first.
    RecalculateRemainingCompilationTime();
    float remaining = remainingCompilationTime();
    if (remaining < minInstantFinishTime) return;
    int price = EconomyUtils::RemainingTimeToCredits(remaining);
    // When the credits do not suffice, the player is shown the price and the queue and tasks stay
    // as they were.
    if (!PlayerInfo::SubtractAvailableCurrency(price, CurrencyType::Credits)) {
        Ngui_Administration_FillCurrencyButton::Highlight(static_cast<int>(CurrencyType::Credits));
        Ngui_NotEnoughCreditsDialog::Display(price);
        return;
    }
    // Called while the queue and tasks are still filled; they are emptied only further down.
    CompilationServerHandler::PerformFullServerSyncAndFinish();
    for (const auto& record : S().compilationQueue) {
        // The waiting copies are added before their count is set to zero, since the sum reads that
        // count.
        record->setNumberCompiled(record->numberCompiled() + record->numberToCompile());
        record->SilentlySetNumberToCompile(0);
    }
    for (const auto& task : S().activeCompilationTasks) {
        // A task is a single copy, so it adds one. A type with two copies waiting and one running
        // gains two in the loop above and one here. This loop also clears the waiting count, so it
        // has to come second.
        task->item1->setNumberCompiled(task->item1->numberCompiled() + 1);
        task->item1->SilentlySetNumberToCompile(0);
    }
    S().compilationQueue.clear();
    S().activeCompilationTasks.clear();
    ProgramsStatusChanged();
}

void NetProgramManager::RemoveCompiledProgram(NetProgramType programType, int removeCount) {
    if (auto record = GetProgramRecord(programType))
        record->setNumberCompiled(std::max(0, record->numberCompiled() - removeCount));
    ProgramsStatusChanged();
}

RecordPtr NetProgramManager::AddProgramRecord(NetProgramType programType, const std::string* recordString) {
    CheckInstance();
    auto& programs = S().programs;
    if (!recordString) {
        auto props = NetProgramTypeMethods::GetProgramProperties(programType);
        float developTime = props ? static_cast<float>(Entry(props->evolveTime, 1)) : 0;
        // Others may still hold the replaced record through their own pointers; the flag tells
        // them that it is no longer the type's record.
        if (auto old = GetProgramRecord(programType)) old->invalidated = true;
        programs[programType] = std::make_shared<PlayersProgramRecord>(programType, developTime);
    } else {
        try {
            if (auto record = GetProgramRecord(programType)) {
                // Updated in place, so the queue and tasks that point to this record keep sharing
                // it.
                record->Set(*recordString);
            } else {
                auto made = std::make_shared<PlayersProgramRecord>(*recordString);
                // Stored under the type read from the string, not under the type passed in.
                programs[made->programType] = made;
            }
        } catch (const ParseError& e) {
            Log::warning("program record skipped: {}", e.what());
        }
    }
    ProgramsStatusChanged();
    return GetProgramRecord(programType);
}

// Restores one entry such as 7,3,40: type id 7, three copies, 40 seconds done. At most one copy
// starts here, and the rest wait in the queue.
void NetProgramManager::AddQueueInfo(std::string_view details) {
    if (details.size() < 3) return;
    const auto fields = Delimited::splitViews(details, ',');
    auto id = fields.size() >= 3 ? Delimited::parseInt(fields[0]) : std::nullopt;
    auto count = fields.size() >= 3 ? Delimited::parseInt(fields[1]) : std::nullopt;
    auto compiled = fields.size() >= 3 ? Delimited::parseInt(fields[2]) : std::nullopt;
    NetProgramType type;
    if (!id || !count || !compiled || !NetProgramTypeUtils::GetNetProgramTypeById(*id, type)) {
        Log::warning("compile queue entry skipped: {}", details);
        return;
    }
    auto record = GetProgramRecord(type);
    // An entry for a type without a record is dropped silently, so the records must be loaded
    // before the queue.
    if (!record) return;
    int waiting = *count;
    auto& tasks = S().activeCompilationTasks;
    if (waiting > 0 && NetNodeManager::CompilerReady() && static_cast<int>(tasks.size()) < CompileThreadCount()) {
        // The seconds done are credited to this one copy: 60 seconds less 40 leaves 20. If more
        // time has passed than the copy needs, the result is negative, and ProgramsStatusChanged
        // below finishes the copy at once.
        tasks.push_back(std::make_shared<CompilationTask>(record, record->GetCompilationTimeForOneItem() -
                                                                      static_cast<float>(*compiled)));
        CompilationServerHandler::RequestFullServerSync();
        --waiting;
    }
    // The copies of an entry that do not start now wait in the queue, added to those already listed.
    if (waiting > 0) {
        auto& queue = S().compilationQueue;
        if (std::find(queue.begin(), queue.end(), record) == queue.end()) queue.push_back(record);
        record->setNumberToCompile(record->numberToCompile() + waiting);
    }
    ProgramsStatusChanged();
}

// A type without a record gets one with no development time, so that its copies can be counted.
// This method does not call ProgramsStatusChanged itself.
void NetProgramManager::AddAnonymousCompiledPrograms(NetProgramType programType, int count) {
    auto record = GetProgramRecord(programType);
    if (!record) {
        record = std::make_shared<PlayersProgramRecord>(programType, 0.0f);
        S().programs[programType] = record;
    }
    record->setNumberCompiled(record->numberCompiled() + count);
}

void NetProgramManager::ClearProgramRecords() {
    CheckInstance();
    // The records are marked before the map lets go of them, for the sake of anyone still holding
    // a pointer.
    for (const auto& [type, record] : S().programs)
        record->invalidated = true;
    S().programs.clear();
    S().compilationQueue.clear();
    S().activeCompilationTasks.clear();
    ProgramsStatusChanged();
}

// Returns the first match in the map's order, or null when nothing is evolving.
RecordPtr NetProgramManager::GetProgramUnderEvolvement() {
    for (const auto& [type, record] : S().programs)
        if (record->evolvementInProgress()) return record;
    return nullptr;
}

// The one place where copies move on. Finished tasks leave first, idle threads are filled next,
// and only then are empty queue entries dropped and the displays, times and sizes brought up to
// date, since all of these depend on the first two steps.
void NetProgramManager::ProgramsStatusChanged() {
    auto& s = S();
    auto& tasks = s.activeCompilationTasks;
    bool tasksChanged = false;

    // Each finished copy is counted here, where its task leaves, and nowhere else.
    for (int i = static_cast<int>(tasks.size()) - 1; i >= 0; --i) {
        if (static_cast<size_t>(i) >= tasks.size() || tasks[static_cast<size_t>(i)]->item2 > 0) continue;
        // Keeps the task alive after the erase, as its record is still used below.
        TaskPtr done = tasks[static_cast<size_t>(i)];
        float overshoot = done->item2;
        tasks.erase(tasks.begin() + i);
        done->item1->setNumberCompiled(done->item1->numberCompiled() + 1);
        if (auto next = NextQueuedCopy()) {
            // The overshoot is zero or negative, so time run past the end counts for the next
            // copy: 2 seconds over turns a 30 second copy into 28. A replacement goes to the end
            // of the list and is not visited again in this pass; if it is already used up too, a
            // later call finishes it.
            next->item2 += overshoot;
            next->item1->SilentlyDecrementNumberToCompileInstances();
            tasks.push_back(next);
        }
        tasksChanged = true;
    }

    // Only filling idle threads needs these conditions; the replacement of a finished copy above
    // happens in every scene.
    if (InAdministrationScene() && NetNodeManager::CompilerReady()) {
        for (int i = static_cast<int>(tasks.size()); i < CompileThreadCount(); ++i) {
            auto next = NextQueuedCopy();
            if (!next) break;
            next->item1->SilentlyDecrementNumberToCompileInstances();
            tasks.push_back(next);
            tasksChanged = true;
        }
    }

    // Both steps above may have used up a record's last waiting copy, so the clearing comes after
    // them.
    std::erase_if(s.compilationQueue, [](const RecordPtr& r) { return r->numberToCompile() <= 0; });

    if (CompilerOrEvolverWindowOpen()) NguiWindowManager::RefreshActWindow();
    if (InAdministrationScene()) NetAdministrationControls::RefreshPlayerInfoIndicators();
    RecalculateRemainingCompilationTime();
    if (InAdministrationScene()) {
        NetProgramManager* self = instance();
        EnsureBadge(s.evolvementProgressIndicator, self ? self->evolvementProgressIndicatorTemplate : std::string(),
                    NetNodeManager::evolverNode());
        EnsureBadge(s.compilationProgressIndicator, self ? self->compilationProgressIndicatorTemplate : std::string(),
                    NetNodeManager::compilerNode());
    }
    RecalculateCompileProgramsSize();
    if (tasksChanged) CompilationServerHandler::RequestFullServerSync();
    // The time and sizes were recalculated after the first refresh, so an open compiler window is
    // refreshed again to show them.
    if (CompilerWindowOpen()) NguiWindowManager::RefreshActWindow();
    ScheduleProgramsStatusChangeCheck();
}

// Adds up library units. With size 4, three compiled copies, two waiting and one running, the
// total is 24 and the compiled part 12.
void NetProgramManager::RecalculateCompileProgramsSize() {
    int total = 0, compiled = 0;
    for (const auto& [type, record] : S().programs) {
        int size = CopySize(*record);
        total += (record->numberCompiled() + record->numberToCompile()) * size;
        compiled += record->numberCompiled() * size;
    }
    for (const auto& task : S().activeCompilationTasks)
        total += CopySize(*task->item1);
    S().compileProgramsSize = total;
    // The library indicators show compiled copies only, so they need no update while that sum
    // stays the same.
    if (compiled == S().compiledProgramsSize) return;
    S().compiledProgramsSize = compiled;
    if (!InAdministrationScene()) return;
    int capacity = NetNodeManager::GetLibrariesCapacity();
    // Libraries still under their first build hold nothing yet: what is compiled fills them to the brim.
    float fill = capacity > 0 ? static_cast<float>(compiled) / static_cast<float>(capacity) : compiled > 0 ? 1.f : 0.f;
    // Every library shows the same share of the common capacity: 30 units of 120 set each to 0.25.
    for (const auto& node : NetNodeManager::allNodes) {
        if (!node || node->nodeType() != NetNodeType::Library) continue;
        if (auto* indicator = node->object().getComponentInChildren<LibraryFillIndicatorController>(true))
            indicator->UpdateVisualFillAmount(fill);
    }
}

// Plays the compilation through in advance, thread by thread, and stores the time at which the
// last copy ends. Without a Compiler node the earlier result stays.
void NetProgramManager::RecalculateRemainingCompilationTime() {
    if (!NetNodeManager::compilerNode()) return;
    auto& s = S();
    s.timeWhenRemainingCompilationTimeCalculated = Engine::realtimeSinceStartup();
    const int threads = CompileThreadCount();
    std::vector<float> slots(static_cast<size_t>(std::max(threads, 0)), 0.0f);
    // The trial run uses up this scratch count, so the real queue is left untouched.
    for (const auto& record : s.compilationQueue)
        record->helperForRemTimeCalcul = record->numberToCompile();
    auto takeQueuedCopy = [&]() -> float {
        for (const auto& record : s.compilationQueue) {
            if (record->helperForRemTimeCalcul > 0) {
                --record->helperForRemTimeCalcul;
                return record->GetCompilationTimeForOneItem();
            }
        }
        return 0;
    };
    // Threads with a task start from its remaining time; the others take a waiting copy, or 0 when
    // there is none.
    for (size_t i = 0; i < slots.size(); ++i)
        slots[i] = i < s.activeCompilationTasks.size() ? s.activeCompilationTasks[i]->item2 : takeQueuedCopy();
    float total = 0;
    // Each round jumps to the next moment at which a thread is done. With tasks of 10 and 4
    // seconds and one waiting copy of 8, the steps are 4, 6 and 2, giving 12. Idle threads stand
    // at 0 and are passed over when the smallest is sought.
    for (;;) {
        float m = 0;
        for (float v : slots)
            if (v > 0 && (m <= 0 || v < m)) m = v;
        if (m <= 0) break;
        total += m;
        for (float& v : slots) {
            v -= m;
            // An idle thread falls below zero in the subtraction and returns to 0 here once
            // nothing is waiting.
            if (v <= 0) v = takeQueuedCopy();
        }
    }
    s.remainingCompilationTimeWhenCalculated = total;
}

void NetProgramManager::ScheduleProgramsStatusChangeCheck() {
    auto& s = S();
    // The old check is stopped first, so that repeated calls leave no more than one pending.
    s.evolutionEndCheck.stop();
    s.evolutionEndCheck = {};
    if (!InAdministrationScene()) return;
    float nearest = 0;
    bool any = false, firstDevelopment = false;
    for (const auto& [type, record] : s.programs) {
        if (!record->evolvementInProgress()) continue;
        float left = record->evolveTime();
        if (!any || left < nearest) nearest = left;
        any = true;
        if (record->levelRaw() < 2) firstDevelopment = true;
    }
    NetProgramManager* self = instance();
    if (!any || !self) return;
    // Only the evolution that ends soonest is timed. The refresh it triggers calls this method
    // again, which then times the next one.
    s.evolutionEndCheck = self->startRoutine(RefreshAfter(nearest + evolutionEndMargin));
    // A newly developed program may open missions; they are announced a moment after it is done.
    if (firstDevelopment && SceneInfo::GetSceneType() == SceneType::Administration)
        NetAdministrationControls::CheckNewUnlockedMissionsAndDeliverMissionMessages_programEvolvement(
            nearest + missionAnnouncementDelay);
}

void NetProgramManager::onCreate() {
    // A second instance destroys itself before it registers or connects to anything, so the first
    // stays in charge.
    if (instance() && instance() != this) {
        object().destroy();
        return;
    }
    S().instance = this;
    object().setParent(nullptr);
    object().keepAcrossLoads();
    sceneLoadedConnection_ = Engine::sceneLoaded().connect([this](const std::string& name) { SceneLoaded(name); });
}

void NetProgramManager::start() {
    ScheduleProgramsStatusChangeCheck();
    RecalculateCompileProgramsSize();
}

void NetProgramManager::SceneLoaded(const std::string&) {
    ScheduleProgramsStatusChangeCheck();
    // The running sounds that these programs share start afresh in every fight. They read the program table, whose
    // absence is met where programs are made; a scene without one runs no program.
    if (SceneTypeMethods::ContainsFight(SceneInfo::GetSceneType()) && Persistence::GetProgramTypesInfo()) {
        NetVirus_Worms::StaticInit();
        NetVirus_Beam::StaticInit();
        NetSecurity_Turret::StaticInit();
    }
}

void NetProgramManager::frame() {
    // Outside the fight's step (and in scenes without one) removed programs are freed once a frame.
    NetProgram::FreeRemovedPrograms();
    double now = Engine::realtimeSinceStartup();
    // A negative value means that no frame has been timed yet. The first frame only notes the
    // time, since there is no earlier moment to measure from.
    if (prevUpdateRealTimeSinceStartup < 0) {
        prevUpdateRealTimeSinceStartup = now;
        return;
    }
    auto dt = static_cast<float>(now - prevUpdateRealTimeSinceStartup);
    prevUpdateRealTimeSinceStartup = now;
    bool finished = false;
    // Tasks are only counted down here. Finishing one erases it from this very list, so that waits
    // until the loop is over, and one call then handles all that ended in this frame.
    for (const auto& task : S().activeCompilationTasks) {
        task->item2 -= dt;
        if (task->item2 <= 0) finished = true;
    }
    if (finished) ProgramsStatusChanged();
}

void NetProgramManager::onDestroy() {
    // Only the registered instance clears the entry; the end of a surplus one must not unregister
    // the kept one.
    if (S().instance.get() == this) S().instance = nullptr;
}

} // namespace zq
