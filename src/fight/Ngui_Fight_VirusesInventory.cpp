/*
 * Shows one item for each program type with compiled copies and passes a permitted tap on to
 * NetFightControls. Create builds the items, and each then keeps its own count. The lock mark
 * depends on the currently selected node but is worked out only when an item is repainted, so
 * Refresh has to run after the selection changes. Showing the strip refreshes it as well.
 */
#include "fight/Ngui_Fight_VirusesInventory.h"

#include "fight/NetFightControls.h"
#include "network/model/NetNode.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramSettings.h"

namespace zq {

namespace {
constexpr float kSpentIconAlpha = 0.01f;

// An unknown type or no selected node counts as not installable, so the item shows its lock and
// ignores taps.
bool installableNow(NetProgramType type) {
    const auto* props = NetProgramTypeMethods::GetProgramProperties(type);
    return props && NetFightControls::selectedNode && props->CanBeInstalledOn_InFight(NetFightControls::selectedNode);
}
} // namespace

// Stores the values without repainting; Create calls RefreshVisual afterwards, whereas the count's
// setter repaints by itself.
void Ngui_Fight_VirusesInventoryItem::Init(NetProgramType type, int numInstances) {
    programType = type;
    numInstancesAvailable_ = numInstances;
}

void Ngui_Fight_VirusesInventoryItem::setNumInstancesAvailable(int n) {
    numInstancesAvailable_ = n;
    RefreshVisual();
}

void Ngui_Fight_VirusesInventoryItem::RefreshVisual() {
    const bool empty = programType == NetProgramType::Empty;
    const auto* props = NetProgramTypeMethods::GetProgramProperties(programType);
    if (auto* l = nameLabel.get()) l->setText(props ? props->name() : std::string());
    if (auto* s = iconSprite.get()) {
        if (props) s->setSprite(props->spriteName);
        // An item without copies keeps its place in the row and only its icon fades; the Empty
        // type keeps full alpha whatever its count.
        s->setAlpha(numInstancesAvailable_ <= 0 && !empty ? kSpentIconAlpha : 1.0f);
    }
    if (auto* l = numInstancesAvailableLabel.get()) l->setText(empty ? "" : std::to_string(numInstancesAvailable_));
    const int level = empty ? 0 : NetProgramManager::GetProgramLevel(programType);
    if (auto* l = virusLevelLabel.get()) l->setText(empty ? "" : std::to_string(level));
    // The level mark appears from level 2 on; the Empty type has level 0 here and so never shows
    // it.
    if (auto* w = virusesLevelGO.get()) w->setShown(level > 1);
    if (auto* s = lockIco.get()) s->setShown(!installableNow(programType));
}

void Ngui_Fight_VirusesInventoryItem::OnClick() {
    if (installableNow(programType) && numInstancesAvailable_ > 0) NetFightControls::VirusInventoryItemClicked(this);
}

void Ngui_Fight_VirusesInventory::Create() {
    // Destroys the items of an earlier call first, so that building again does not leave two rows.
    for (auto& item : allVirusesInventoryItems)
        if (item) item->object().destroy();
    allVirusesInventoryItems.clear();
    std::vector<std::shared_ptr<PlayersProgramRecord>> records;
    for (auto& rec : NetProgramManager::GetCompiledProgramsList())
        if (rec->numberCompiled() > 0) records.push_back(rec);
    const float n = static_cast<float>(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        if (!itemTemplate) break;
        SceneObject& obj = itemTemplate(strip ? &strip->object() : &object());
        // Centres the row on x = 0: four items at a spacing of 90 stand at -135, -45, 45 and 135.
        obj.setLocalPosition({(static_cast<float>(i) - (n - 1) / 2) * horizontalSpacing, 0, 0});
        auto* item = obj.getComponent<Ngui_Fight_VirusesInventoryItem>();
        if (!item) continue;
        item->Init(records[i]->programType, records[i]->numberCompiled());
        item->RefreshVisual();
        allVirusesInventoryItems.emplace_back(item);
    }
    if (auto* view = scrollView.get()) {
        view->setOffset({0, 0});
        // Four items take 360 units, so a view 300 wide is reset to its start position, while a
        // wider one stays at offset zero.
        if (view->viewBounds().w < horizontalSpacing * n) view->resetPosition();
    }
}

void Ngui_Fight_VirusesInventory::Refresh() {
    for (auto& item : allVirusesInventoryItems)
        if (item) item->RefreshVisual();
}

void Ngui_Fight_VirusesInventory::SetShown(bool shown) {
    if (auto* w = strip.get()) w->setShown(shown);
    if (shown) Refresh();
}

// Lowers the first item of that type and stops; a type that is not in the strip changes nothing.
// The setter repaints the item, which fades its icon once the count reaches 0.
void Ngui_Fight_VirusesInventory::CopyInstalled(NetProgramType type) {
    for (auto& item : allVirusesInventoryItems)
        if (item && item->programType == type) {
            item->setNumInstancesAvailable(item->numInstancesAvailable() - 1);
            return;
        }
}

} // namespace zq
