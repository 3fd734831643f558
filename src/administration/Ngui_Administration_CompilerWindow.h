#pragma once
// The compiler window: the programs that can be compiled with their prices, the compile threads with their running
// copies, the waiting queue, the library use, the time left with the price of finishing at once, and the stock of
// compiled programs with its edit mode, in which copies are marked for deletion. A tap on a program compiles one
// copy; holding it keeps compiling. Everything goes through the stock's own operations.
#include <memory>
#include <string>
#include <vector>

#include "core/text/ML.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramType.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Label;
class ProgressBar;
class ScrollView;
class Sprite;
class Ngui_Admin_VirusesInventory;

class Ngui_Administration_Compilation_ProgramsListItem : public Component {
public:
    NetProgramType programType = NetProgramType::Empty;
    Ref<Sprite> iconSprite;
    Ref<SceneObject> levelGO;
    Ref<Label> levelLabel, priceLabel, nameLabel;
    std::string compilationStartedSound, compilationNotPossibleSound;
    bool inited = false;

    // A hold compiles the first copy after the click time, the next this much later, then one every kHoldRepeat.
    static constexpr float kHoldSecond = 0.35f;
    static constexpr float kHoldRepeat = 0.15f;

    void Init(NetProgramType type);
    void RefreshVisual();
    void ShowProgramInfo();
    // The toolkit's press (true) and release (false) of the item.
    void OnPress(bool pressed);
    void TryToCompile();

protected:
    void onEnable() override;
    void frame() override;

private:
    bool validHold = false;
    glm::vec2 posWhereHoldStarted{0};
    double timeHoldStarted = -1;
    float timeToNextHoldCompilation = -1;
    int numTouchesWhenHoldStarted = 0;
    int holdCompilationOrder = 0;
};

class Ngui_Administration_Compilation_CompilingThreadItem : public Component {
public:
    Ref<Sprite> programIco;
    Ref<ProgressBar> progressBar;
    Ref<Label> remainingTimeLabel;
    Ref<SceneObject> minus;
    std::string emptySprite, lockedSprite = "lock";
    int threadId = 0;
    NetProgramManager::TaskPtr compilationTask;

    void Refresh(int compilationThreadId, NetProgramManager::TaskPtr task);
    void RefreshProgress();
    void MinusButtonDelegate();

protected:
    void frame() override;

private:
    bool running_ = false;
};

class Ngui_Administration_Compilation_QueueItem : public Component {
public:
    NetProgramType programType = NetProgramType::Empty;
    Ref<Sprite> programIcon;
    Ref<Label> countLabel;
    Ref<SceneObject> minus;
    bool inited = false;

    void Init(NetProgramType type);
    void RefreshVisual();
    void MinusButtonDelegate();

protected:
    void onEnable() override {
        if (inited) RefreshVisual();
    }
};

class Ngui_Administration_Compilation_InstantFinishButton : public Component {
public:
    void OnClick() { NetProgramManager::InstantFinishCompilation(); }
};

class Ngui_Administration_CompilerWindow : public NguiWindow {
public:
    Ref<SceneObject> evolverWindowButton;
    Ref<Ngui_Admin_VirusesInventory> compiledVirusesInventory;
    Ref<Label> librariesStatusLabel;
    Ref<SceneObject> programsListParent;
    Engine::Template programsListItemTemplate;
    Ref<ScrollView> scrollView;
    Ref<SceneObject> queueParent;
    Engine::Template queueItemTemplate;
    Ref<ScrollView> queueScrollView;
    Ref<Label> totalRemainingTimeLabel, instantFinishPriceLabel;
    std::vector<Ref<Ngui_Administration_Compilation_CompilingThreadItem>> compilingThreadItems =
        std::vector<Ref<Ngui_Administration_Compilation_CompilingThreadItem>>(4);
    float xOffset = -200, yOffset = 0, xSpacing = 100, ySpacing = 160;
    float yQueueSpacing = 100, yQueueItemsSize = 90;
    // The scene replaces this list: the security types are never compiled, and the stealth viruses and Kraken are.
    std::vector<NetProgramType> compilablePrograms = DefaultCompilablePrograms();
    Ref<SceneObject> editInventoryEditButton, editInventorySaveButton;

    std::vector<Ref<Ngui_Administration_Compilation_ProgramsListItem>> programListItems;
    std::vector<Ref<Ngui_Administration_Compilation_QueueItem>> queueItems;
    ML::TimeUnits lastUsedTimeVals{};
    bool inited = false;

    // The strip's edit mode is on.
    static inline bool editModeEnabled = false;
    static inline Ngui_Administration_CompilerWindow* instance = nullptr;

    static std::vector<NetProgramType> DefaultCompilablePrograms();

    void Show() override;
    void Hide() override;
    void Refresh(bool calledInternally) override;
    void Init();
    void EditCompiledProgramsInventory();
    void EditCompiledProgramsInventory_Save();
    // Leaves the edit mode without deleting anything.
    static void EditCompiledProgramsInventory_Cancel();

protected:
    void onCreate() override;
    void frame() override;
    void onDestroy() override;

private:
    void ShowTotals();
    void DeleteMarkedPrograms();
};

} // namespace zq
