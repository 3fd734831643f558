#pragma once
// The compiler window's strip of compiled programs: one item per type with compiled copies, with the copy count
// and level; in the window's edit mode each non-AI item offers a button that marks one copy for deletion.
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "programs/NetProgramType.h"

namespace zq {

class Label;
class PlayersProgramRecord;
class ScrollView;
class Sprite;
class Widget;

class Ngui_Admin_VirusesInventoryItem : public Component {
public:
    std::shared_ptr<PlayersProgramRecord> programRecord;
    NetProgramType programType = NetProgramType::Vir_Shuriken;
    Ref<Label> nameLabel, numInstancesAvailableLabel, virusLevelLabel;
    Ref<Sprite> iconSprite;
    Ref<SceneObject> virusesLevelGO, lockIco, editModeRemoveProgramButton, isAI;
    glm::vec4 numInstancesAlteredColor{1, 0, 0, 1};
    int numInstancesAvailable = 15;

    void Init(std::shared_ptr<PlayersProgramRecord> record, int count);
    void Reinit(std::shared_ptr<PlayersProgramRecord> record, int count);
    void RefreshVisual();
    // The edit-mode button: one more copy marked, up to the compiled ones.
    void RemoveCompiledProgram();

protected:
    void onEnable() override { RefreshVisual(); }
};

class Ngui_Admin_VirusesInventory : public Component {
public:
    Ref<ScrollView> scrollView;
    // Where the items stand; its width follows the item count, so that drags reach every item.
    Ref<Widget> scrollCollider;
    Engine::Template itemTemplate;
    float horizontalSpacing = 90;
    std::vector<Ref<Ngui_Admin_VirusesInventoryItem>> allVirusesInventoryItems;
    int lastRefreshNumProgs = -1;

    // Rebuilds the strip from the player's stock, reusing the items it has.
    void Refresh();

protected:
    void onDisable() override { lastRefreshNumProgs = -1; }
};

} // namespace zq
