#pragma once
// The replay list scene: one row per fight with both players, the outcome, the loot, the programs used, and
// buttons to watch the replay or read a player's readme board. The list is the server's list of every fight,
// which only an account with the developer right may read.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace zq {

class Label;
class NetRequestException;
class NguiWindow;
class ScrollView;
class Sprite;
class Widget;
enum class NetProgramType : int32_t;

class ReplayPlayerControls : public Component {
public:
    // One fight of the list, from one record of 16 ","-fields.
    struct FightListInfo {
        int fightId = 0;
        std::string datetime, attackerName, targetName;
        int goldLoot = 0, bcLoot = 0;
        // Bits 1, 2, 4: the objectives reached; bit 16: the readme board is the attacker's to read.
        int attackSuccess = 0;
        int deltaRep = 0;
        // Replay, node-table and program-table versions, joined by the character 1.
        std::string replayVersion;
        // Pairs of program-type id and count, all joined by the character 1.
        std::string usedPrograms;
        int attackerId = 0, targetId = 0, attackerExp = 0, targetExp = 0, attackerRep = 0, targetRep = 0;

        // Nothing for a record that is not of this form.
        static std::optional<FightListInfo> Parse(const std::string& record);
    };

    Ref<SceneObject> itemsParent;
    Engine::Template listItem;
    Ref<ScrollView> scrollView;
    float itemsSpacing = 40;
    // The scene's readme board window (window type Administration_ReadmeAccess).
    Ref<NguiWindow> readmeAccessWindow_inspector;
    static NguiWindow* readmeAccessWindow();

    static inline ReplayPlayerControls* instance = nullptr;

    void ProcessNetResult_GetFightsForReplayPlayer(const std::string& res, const NetRequestException* exc,
                                                   const std::any& misc);
    const std::vector<Ref<SceneObject>>& rows() const { return rows_; }

protected:
    void onCreate() override;
    void start() override;
    void onDestroy() override;

private:
    std::vector<Ref<SceneObject>> rows_;
};

// One row of the replay list.
class Ngui_ReplayPlayerListItem : public Component {
public:
    static constexpr const char* triangleFull = "Triangle_full";
    static constexpr const char* triangleEmpty = "Triangle_Empty";
    static constexpr float kDimmedAlpha = 0.25f;

    Ref<Label> attackerName, targetName, dateAndTime, outcomeLabel, reputationLabel, goldLoot, bitcoinsLoot;
    Ref<Sprite> triangle1, triangle2, triangle3;
    ReplayPlayerControls::FightListInfo fightInfo;
    Ref<SceneObject> programsParent;
    // One used-program item; `setUsedProgram` shows a type and a count on it.
    Engine::Template usedProgramsItem;
    std::function<void(SceneObject&, NetProgramType, int)> setUsedProgram;
    float usedProgramsSpacing = 74;
    Ref<Widget> readmeAccessButton, replayButton;
    Ref<Sprite> readmeAccessButtonButtonSprite, replayButtonSprite;

    void SetDetails(const ReplayPlayerControls::FightListInfo& info);
    // Whether the row's replay can be played here, and the versions it is played with.
    bool replayPlayable() const { return playable_; }
    void ReplayAction();
    // With an Alt key held the attacker's board, else the defender's.
    void ReadmeAction(bool altHeld);

private:
    bool playable_ = false;
    int versions_[3] = {0, 0, 0};
};

} // namespace zq
