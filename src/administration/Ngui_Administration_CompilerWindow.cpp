/*
 * Runs the compile screen: a list of programs to start, one item per compile thread, the waiting
 * queue, total time, and an edit mode for discarding copies. Taps and holds on a list item end in
 * TryToCompile, which pays before it hands the program to NetProgramManager. The window's Refresh
 * pulls the state back from there into the child items, while running thread items and the totals
 * update themselves per frame. Edit mode keeps its marks in the program records, so entering,
 * saving and cancelling reset them. The static instance lets dialog callbacks reach the window if
 * it still exists.
 */
#include "administration/Ngui_Administration_CompilerWindow.h"

#include <glm/gtx/norm.hpp>

#include "administration/Ngui_Admin_VirusesInventory.h"
#include "administration/Ngui_Administration_FillCurrencyButton.h"
#include "administration/Ngui_Administration_ProgramInfoWindow.h"
#include "core/state/CurrencyType.h"
#include "core/state/EconomyUtils.h"
#include "core/state/PlayerInfo.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "programs/CompilationServerHandler.h"
#include "programs/NetProgramSettings.h"
#include "services/NotificationManager.h"
#include "shell/input/TouchTracker.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_GenericToastMessage.h"

namespace zq {

namespace {

constexpr float kLockedIconAlpha = 0.2f;
constexpr float kQueueSpringStrength = 8;

void setText(const Ref<Label>& l, const std::string& text) {
    if (l) l->setText(text);
}
void setActive(const Ref<SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}
void play(const std::string& sound) {
    if (!sound.empty()) Audio::play(sound);
}

// Levels count from 1 while the column counts from 0: for {5, 8}, level 2 gives 8, and level 0 or
// 3 gives 0.
int Entry(const std::vector<int>& column, int level) {
    return level >= 1 && level <= static_cast<int>(column.size()) ? column[static_cast<size_t>(level) - 1] : 0;
}

int CompilePrice(NetProgramType type) {
    const auto* props = NetProgramTypeMethods::GetProgramProperties(type);
    return props ? Entry(props->compilePrice, NetProgramManager::GetProgramLevel(type)) : 0;
}

std::string SpriteOf(NetProgramType type) {
    const auto* props = NetProgramTypeMethods::GetProgramProperties(type);
    return props ? props->spriteName : std::string();
}

// The fingers on the screen; a mouse counts none.
int FingerCount() {
    int n = 0;
    for (const Touch& t : Input::touches())
        n += t.fromMouse ? 0 : 1;
    return n;
}
glm::vec2 PointerPosition() {
    const Touch* last = nullptr;
    for (const Touch& t : Input::touches())
        if (!t.fromMouse) last = &t;
    return last ? last->position : Input::mousePosition();
}

} // namespace

std::vector<NetProgramType> Ngui_Administration_CompilerWindow::DefaultCompilablePrograms() {
    std::vector<NetProgramType> types;
    // Walks the enum's numeric values with both ends included, so reordering or inserting
    // enumerators between them changes what can be compiled.
    for (int t = static_cast<int>(NetProgramType::Vir_IonCannon); t <= static_cast<int>(NetProgramType::Sec_Turret);
         ++t)
        types.push_back(static_cast<NetProgramType>(t));
    return types;
}

void Ngui_Administration_Compilation_ProgramsListItem::Init(NetProgramType type) {
    programType = type;
    RefreshVisual();
    inited = true;
}

void Ngui_Administration_Compilation_ProgramsListItem::onEnable() {
    // Before Init there is no chosen type to draw; afterwards this catches up on changes made
    // while the item was disabled.
    if (inited) RefreshVisual();
}

void Ngui_Administration_Compilation_ProgramsListItem::RefreshVisual() {
    const int level = NetProgramManager::GetProgramLevel(programType);
    if (auto* icon = iconSprite.get()) {
        icon->setSprite(SpriteOf(programType));
        icon->setAlpha(level <= 0 ? kLockedIconAlpha : 1.f);
    }
    if (const NetProgramProperties* p = nameLabel ? NetProgramTypeMethods::GetProgramProperties(programType) : nullptr)
        setText(nameLabel, p->name());
    if (level <= 0) {
        setActive(levelGO, false);
        setText(priceLabel, "--");
        return;
    }
    setActive(levelGO, level >= 2);
    setText(levelLabel, ML::ToString(level));
    setText(priceLabel, ML::ToString(CompilePrice(programType)));
}

void Ngui_Administration_Compilation_ProgramsListItem::ShowProgramInfo() {
    Ngui_Administration_ProgramInfoWindow::programType = programType;
    NguiWindowManager::ShowWindow(NguiWindowType::Administration_ProgramInfo, false);
}

void Ngui_Administration_Compilation_ProgramsListItem::TryToCompile() {
    // The blocker is asked first so that a refused program costs nothing.
    const ProgramCompilationBlocker b = NetProgramManager::GetCompilationBlocker(programType);
    if (b != ProgramCompilationBlocker::None) {
        if (b == ProgramCompilationBlocker::LowResources)
            Ngui_Administration_FillCurrencyButton::Highlight(static_cast<int>(CurrencyType::Bitcoins));
        Ngui_GenericToastMessage::Display2(ProgramCompilationBlockerMethods::ErrorString(b),
                                           Ngui_GenericToastMessage::ToastType::Error);
        play(compilationNotPossibleSound);
        return;
    }
    if (PlayerInfo::SubtractAvailableCurrency(CompilePrice(programType), CurrencyType::Bitcoins)) {
        play(compilationStartedSound);
        NetProgramManager::CompileProgram(programType);
    } else {
        play(compilationNotPossibleSound);
    }
}

// Starts or ends a hold. A release within the click time compiles once as a tap; beyond that,
// frame() does the compiling and the release merely ends the hold. validHold is the shared switch,
// and frame() clears it when the gesture is broken, so a later release does nothing.
void Ngui_Administration_Compilation_ProgramsListItem::OnPress(bool pressed) {
    if (pressed) {
        if (validHold) return;
        validHold = true;
        holdCompilationOrder = 0;
        timeHoldStarted = Engine::time();
        // The first hold compilation is due when the tap window closes, which keeps a short press
        // from being counted by both paths.
        timeToNextHoldCompilation = TouchTracker::maxTouchTimeToEvaluateAsClick;
        numTouchesWhenHoldStarted = FingerCount();
        posWhereHoldStarted = PointerPosition();
        return;
    }
    if (validHold && Engine::time() - timeHoldStarted <= TouchTracker::maxTouchTimeToEvaluateAsClick) TryToCompile();
    validHold = false;
}

void Ngui_Administration_Compilation_ProgramsListItem::frame() {
    if (!validHold) return;
    // An added or lifted finger, or a pointer that moved too far, cancels the gesture, the tap
    // included. The distance is compared squared, against a squared radius.
    if (FingerCount() != numTouchesWhenHoldStarted ||
        glm::distance2(PointerPosition(), posWhereHoldStarted) > TouchTracker::maxTouchMoveRadiusToEvaluateAsClick_sq) {
        validHold = false;
        return;
    }
    timeToNextHoldCompilation -= static_cast<float>(Engine::deltaTime());
    if (timeToNextHoldCompilation > 0) return;
    TryToCompile();
    // Adding instead of assigning carries the overshoot over: at -0.02, a wait of 0.5 becomes
    // 0.48, so long frames do not slow the repeat rate by their overshoot.
    timeToNextHoldCompilation += holdCompilationOrder == 0 ? kHoldSecond : kHoldRepeat;
    ++holdCompilationOrder;
}

// Shows one thread as idle or busy; a null task and one with no time left both count as idle. The
// task is kept, so frame() can read its current time without another window refresh.
void Ngui_Administration_Compilation_CompilingThreadItem::Refresh(int compilationThreadId,
                                                                  NetProgramManager::TaskPtr task) {
    threadId = compilationThreadId;
    if (!task || task->item2 <= 0) {
        compilationTask = nullptr;
        if (progressBar) progressBar->object().setActive(false);
        if (remainingTimeLabel) remainingTimeLabel->object().setActive(false);
        setActive(minus, false);
        running_ = false;
        if (auto* icon = programIco.get()) {
            NetNode* compiler = NetNodeManager::compilerNode();
            // Thread ids start at 0, so a level 2 compiler opens threads 0 and 1 and locks 2;
            // without a compiler every thread is locked.
            const bool locked = !compiler || threadId >= compiler->level();
            icon->setSprite(locked ? lockedSprite : emptySprite);
            icon->object().setActive(locked || !emptySprite.empty());
        }
        return;
    }
    compilationTask = std::move(task);
    if (progressBar) progressBar->object().setActive(true);
    if (remainingTimeLabel) remainingTimeLabel->object().setActive(true);
    setActive(minus, true);
    if (auto* icon = programIco.get()) {
        icon->setSprite(SpriteOf(compilationTask->item1->programType));
        icon->object().setActive(true);
    }
    RefreshProgress();
    running_ = true;
}

void Ngui_Administration_Compilation_CompilingThreadItem::frame() {
    if (!running_) return;
    // Refresh drops the finished task and clears running_, so the RefreshProgress call after it
    // draws zero and later frames return at once.
    if (!compilationTask || compilationTask->item2 <= 0) Refresh(threadId, nullptr);
    RefreshProgress();
}

void Ngui_Administration_Compilation_CompilingThreadItem::RefreshProgress() {
    if (!compilationTask) {
        if (progressBar) progressBar->setValue(0);
        setText(remainingTimeLabel, ML::TimeToShortString(0));
        return;
    }
    if (progressBar)
        progressBar->setValue(
            compilationTask->item1->GetCompilationProgressBasedOnTimeRemaining(compilationTask->item2));
    setText(remainingTimeLabel, ML::TimeToShortString(compilationTask->item2));
}

void Ngui_Administration_Compilation_CompilingThreadItem::MinusButtonDelegate() {
    // Cancelling goes by program type, not by thread id, so this item does not choose which copy
    // of that type is dropped.
    if (compilationTask) NetProgramManager::TryCancelProgramCompilation(compilationTask->item1->programType);
}

void Ngui_Administration_Compilation_QueueItem::Init(NetProgramType type) {
    programType = type;
    RefreshVisual();
    inited = true;
}

void Ngui_Administration_Compilation_QueueItem::RefreshVisual() {
    if (auto* icon = programIcon.get()) icon->setSprite(SpriteOf(programType));
    auto record = NetProgramManager::GetProgramRecord(programType);
    setText(countLabel, "x" + std::to_string(record ? record->numberToCompile() : 0));
}

void Ngui_Administration_Compilation_QueueItem::MinusButtonDelegate() {
    if (programType != NetProgramType::Empty) NetProgramManager::TryCancelProgramCompilation(programType);
}

void Ngui_Administration_CompilerWindow::onCreate() {
    instance = this;
    // The flag is static and can outlive a window, so a new one starts with edit mode off.
    editModeEnabled = false;
    setActive(editInventoryEditButton, true);
    setActive(editInventorySaveButton, false);
    setText(totalRemainingTimeLabel, ML::RemainingTimeArrayToString(nullptr));
    setText(instantFinishPriceLabel, "--");
    Init();
}

void Ngui_Administration_CompilerWindow::onDestroy() {
    // A newer window may already have registered itself; its pointer must stay.
    if (instance == this) instance = nullptr;
}

void Ngui_Administration_CompilerWindow::Init() {
    if (inited) return;
    inited = true;
    instance = this;
    if (!programsListParent || !programsListItemTemplate) return;
    for (SceneObject* child : programsListParent->children())
        child->destroy();
    programListItems.clear();
    const int n = static_cast<int>(compilablePrograms.size());
    // Half the count, rounded up, gives the columns of two rows: 7 programs give 4, so items 0 to
    // 3 fill the first row and item 5 lands in column 1 of the second.
    const int d = (n + 1) / 2;
    for (int i = 0; i < n; ++i) {
        SceneObject& made = programsListItemTemplate(programsListParent.get());
        made.setLocalScale(glm::vec3(1));
        const float x = xOffset + xSpacing * static_cast<float>(i % d);
        const float y = i < d ? yOffset + 0.5f * ySpacing : yOffset - 0.5f * ySpacing;
        made.setLocalPosition({x, y, 0});
        // Named by type, so that each can be found.
        made.setName("Program" + std::to_string(static_cast<int>(compilablePrograms[static_cast<size_t>(i)])));
        auto* item = made.getComponent<Ngui_Administration_Compilation_ProgramsListItem>();
        if (!item) continue;
        item->Init(compilablePrograms[static_cast<size_t>(i)]);
        programListItems.emplace_back(item);
    }
    if (scrollView) scrollView->resetPosition();
}

void Ngui_Administration_CompilerWindow::Refresh(bool calledInternally) {
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    Init();
    // Taken before rows are added, so the scrolling below can tell whether the queue grew.
    const size_t queueItemsBefore = queueItems.size();
    setText(librariesStatusLabel, ML::ToString(NetProgramManager::GetCompileProgramsSize()) + "/" +
                                      ML::ToString(NetNodeManager::GetLibrariesCapacity()));
    for (auto& item : programListItems)
        if (item) item->RefreshVisual();
    if (compiledVirusesInventory) compiledVirusesInventory->Refresh();
    setActive(evolverWindowButton, NetNodeManager::EvolverReady());
    for (size_t i = 0; i < compilingThreadItems.size(); ++i)
        if (compilingThreadItems[i])
            compilingThreadItems[i]->Refresh(static_cast<int>(i),
                                             NetProgramManager::GetTaskForThread(static_cast<int>(i)));

    const auto& queue = NetProgramManager::GetCompilationQueues();
    // Row k shows queue entry k. Existing rows are reused, missing ones made, and surplus ones
    // removed from the end, so the indices keep matching.
    for (size_t k = 0; k < queue.size(); ++k) {
        if (k >= queueItems.size()) {
            if (!queueParent || !queueItemTemplate) break;
            SceneObject& made = queueItemTemplate(queueParent.get());
            made.setLocalPosition({0, -yQueueSpacing * static_cast<float>(k), 0});
            made.setName("Queued" + std::to_string(k));
            made.setLocalScale(glm::vec3(1));
            // Added even when the component is missing, to keep row numbers and queue indices in
            // step; hence the null tests.
            queueItems.emplace_back(made.getComponent<Ngui_Administration_Compilation_QueueItem>());
        }
        if (queueItems[k]) queueItems[k]->Init(queue[k]->programType);
    }
    while (queueItems.size() > queue.size()) {
        if (queueItems.back()) queueItems.back()->object().destroy();
        queueItems.pop_back();
    }

    if (queueScrollView) {
        // With size 40, spacing 50 and 4 rows, h is 40 + 150 = 190; a visible height of 150 then
        // gives a target of 40.
        const float h = yQueueItemsSize + yQueueSpacing * (static_cast<float>(queueItems.size()) - 1);
        const float visible = queueScrollView->viewBounds().h;
        // A grown queue that overflows scrolls to its end, and one that fits returns to the top.
        // An overflowing queue that did not grow keeps the player's scroll position.
        if (queueItems.size() > queueItemsBefore && h > visible)
            queueScrollView->springTo({0, h - visible}, kQueueSpringStrength);
        else if (h <= visible)
            queueScrollView->springTo({0, 0}, kQueueSpringStrength);
    }
}

void Ngui_Administration_CompilerWindow::ShowTotals() {
    const float t = NetProgramManager::remainingCompilationTime();
    if (t > 0) {
        ML::CalculateRemainingTimeArray(t, lastUsedTimeVals);
        setText(totalRemainingTimeLabel, ML::RemainingTimeArrayToString(&lastUsedTimeVals));
        setText(instantFinishPriceLabel, ML::ToString(EconomyUtils::RemainingTimeToCredits(t)));
    } else {
        setText(totalRemainingTimeLabel, ML::RemainingTimeArrayToString(nullptr));
        setText(instantFinishPriceLabel, "--");
    }
}

void Ngui_Administration_CompilerWindow::frame() {
    ShowTotals();
}

void Ngui_Administration_CompilerWindow::Show() {
    NguiWindow::Show();
    ShowTotals();
    NotificationManager::RequestNotificationsReplanning();
}

void Ngui_Administration_CompilerWindow::Hide() {
    NguiWindow::Hide();
    // Closing counts as cancelling, so marks do not stay in the records for the next visit.
    if (editModeEnabled) EditCompiledProgramsInventory_Cancel();
    CompilationServerHandler::RequestFullServerSync();
    NotificationManager::RequestNotificationsReplanning();
}

void Ngui_Administration_CompilerWindow::EditCompiledProgramsInventory() {
    setActive(editInventoryEditButton, false);
    setActive(editInventorySaveButton, true);
    // Old marks are wiped before the mode turns on, so each edit starts from zero.
    for (const auto& [type, record] : NetProgramManager::GetAllProgramRecords())
        record->setNumberToRemove(0);
    editModeEnabled = true;
    Refresh(true);
}

// Asks before deleting when at least one record is marked; edit mode then stays on until the
// answer arrives. With nothing marked it just leaves the mode.
void Ngui_Administration_CompilerWindow::EditCompiledProgramsInventory_Save() {
    setActive(editInventoryEditButton, true);
    setActive(editInventorySaveButton, false);
    bool marked = false;
    for (const auto& [type, record] : NetProgramManager::GetAllProgramRecords())
        marked = marked || record->numberToRemove() > 0;
    if (marked) {
        Ngui_GenericYesNoDialog::Display2(
            ML::Text("dialog_removeCompiledPrograms_title"), ML::Text("dialog_removeCompiledPrograms_text"),
            [] {
                if (instance) instance->DeleteMarkedPrograms();
            },
            [] { EditCompiledProgramsInventory_Cancel(); });
        return;
    }
    for (const auto& [type, record] : NetProgramManager::GetAllProgramRecords())
        record->setNumberToRemove(0);
    editModeEnabled = false;
    Refresh(true);
}

// Takes marked copies out of compilation first, then out of the finished stock. With 5 marked and
// 2 still cancellable, two cancels lower the mark to 3, the third attempt fails, and the remaining
// 3 come off numberCompiled at once.
void Ngui_Administration_CompilerWindow::DeleteMarkedPrograms() {
    // Queue synchs are held back while copies go one by one; a single request follows the loop. An
    // early return inside the loop would leave the flag set.
    CompilationServerHandler::suppressQueueSynchs = true;
    for (const auto& record : NetProgramManager::GetCompiledProgramsList()) {
        while (record->numberToRemove() > 0) {
            if (NetProgramManager::TryCancelProgramCompilation(record->programType)) {
                record->setNumberToRemove(record->numberToRemove() - 1);
                continue;
            }
            // Must run before the counts change, since it is handed the record with its marks
            // still in place.
            CompilationServerHandler::ProgramDeletedFromAlreadyCompiled(*record);
            record->setNumberCompiled(record->numberCompiled() - record->numberToRemove());
            record->setNumberToRemove(0);
        }
    }
    CompilationServerHandler::suppressQueueSynchs = false;
    CompilationServerHandler::RequestCompiledProgramsSynch(true);
    editModeEnabled = false;
    Refresh(true);
}

// Also usable without a window: the marks live in the records, and the instance is needed for the
// two buttons alone. Does nothing outside edit mode.
void Ngui_Administration_CompilerWindow::EditCompiledProgramsInventory_Cancel() {
    if (!editModeEnabled) return;
    if (instance) {
        setActive(instance->editInventoryEditButton, true);
        setActive(instance->editInventorySaveButton, false);
    }
    for (const auto& [type, record] : NetProgramManager::GetAllProgramRecords())
        record->setNumberToRemove(0);
    editModeEnabled = false;
    if (NguiWindowManager::GetActiveWindowType() == NguiWindowType::Administration_Compiler)
        NguiWindowManager::RefreshActWindow();
}

} // namespace zq
