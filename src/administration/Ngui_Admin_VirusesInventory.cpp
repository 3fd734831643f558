/*
 * Lays the player's compiled programs out as a centred row and keeps each item's count, level and
 * icon current. The inventory's Refresh reads the stock, trims surplus items, then reuses or makes
 * one per record and hands it the record and count it draws from. Both classes read the compiler
 * window's static edit flag at draw time, so a switch of mode shows only after a new refresh.
 * Removal merely raises a mark on the shared record; the compiled number is untouched here.
 */
#include "administration/Ngui_Admin_VirusesInventory.h"

#include <algorithm>

#include "administration/Ngui_Administration_CompilerWindow.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramSettings.h"
#include "programs/PlayersProgramRecord.h"

namespace zq {

namespace {
constexpr float kSpentIconAlpha = 0.01f;
constexpr glm::vec4 kWhite{1, 1, 1, 1};

// Each item is named by its type, so that it can be found.
std::string NameOf(const PlayersProgramRecord& record) {
    return "Compiled" + std::to_string(static_cast<int>(record.programType));
}
} // namespace

// A null record turns the item into an empty slot: the type becomes Empty and RefreshVisual blanks
// its count and level. Nothing is drawn here, so a caller must follow with RefreshVisual, as
// Reinit does.
void Ngui_Admin_VirusesInventoryItem::Init(std::shared_ptr<PlayersProgramRecord> record, int count) {
    programRecord = std::move(record);
    programType = programRecord ? programRecord->programType : NetProgramType::Empty;
    numInstancesAvailable = count;
}

void Ngui_Admin_VirusesInventoryItem::Reinit(std::shared_ptr<PlayersProgramRecord> record, int count) {
    Init(std::move(record), count);
    RefreshVisual();
}

void Ngui_Admin_VirusesInventoryItem::RefreshVisual() {
    const bool empty = programType == NetProgramType::Empty;
    const auto* props = NetProgramTypeMethods::GetProgramProperties(programType);
    const bool editing = Ngui_Administration_CompilerWindow::editModeEnabled;
    int count = numInstancesAvailable;
    bool altered = false;
    // While editing, the count comes from the live record and not from numInstancesAvailable, so a
    // mark shows at once without a pass through the inventory. With 5 compiled and 2 marked it
    // reads 3, in the altered colour.
    if (editing && programRecord) {
        count = programRecord->numberCompiled() - programRecord->numberToRemove();
        altered = programRecord->numberToRemove() > 0;
    }
    if (auto* l = nameLabel.get()) l->setText(props ? props->name() : std::string());
    if (auto* s = iconSprite.get()) {
        if (props) s->setSprite(props->spriteName);
        s->setAlpha(count <= 0 && !empty ? kSpentIconAlpha : 1.f);
    }
    if (auto* l = numInstancesAvailableLabel.get()) {
        l->setText(empty ? "" : std::to_string(count));
        l->setColor(altered ? numInstancesAlteredColor : kWhite);
    }
    const int level = empty ? 0 : NetProgramManager::GetProgramLevel(programType);
    if (auto* l = virusLevelLabel.get()) l->setText(empty ? "" : std::to_string(level));
    if (virusesLevelGO) virusesLevelGO->setActive(level > 1);
    if (lockIco) lockIco->setActive(false);
    if (isAI) isAI->setActive(NetProgramTypeMethods::IsAI(programType));
    if (editModeRemoveProgramButton)
        editModeRemoveProgramButton->setActive(editing && !NetProgramTypeMethods::IsAI(programType));
}

void Ngui_Admin_VirusesInventoryItem::RemoveCompiledProgram() {
    if (!programRecord) return;
    // The cap keeps the remaining count from going below zero: with 3 compiled and 3 marked, a
    // further press leaves 3.
    programRecord->setNumberToRemove(std::min(programRecord->numberToRemove() + 1, programRecord->numberCompiled()));
    RefreshVisual();
}

void Ngui_Admin_VirusesInventory::Refresh() {
    std::vector<std::shared_ptr<PlayersProgramRecord>> records;
    // The filter looks at compiled copies, not at those left after marks, so a fully marked type
    // keeps its item and shows 0.
    for (auto& record : NetProgramManager::GetCompiledProgramsList())
        if (record->numberCompiled() > 0) records.push_back(record);
    const int n = static_cast<int>(records.size());
    // A lastRefreshNumProgs of -1, as after onDisable, skips this reset; the check after the loop
    // then handles the first layout.
    if (lastRefreshNumProgs > 0 && lastRefreshNumProgs != n && scrollView) scrollView->resetPosition();
    while (static_cast<int>(allVirusesInventoryItems.size()) > n) {
        if (allVirusesInventoryItems.back()) allVirusesInventoryItems.back()->object().destroy();
        allVirusesInventoryItems.pop_back();
    }
    const float width = horizontalSpacing * static_cast<float>(n);
    if (scrollCollider) scrollCollider->setSize({width, scrollCollider->size().y});
    for (int j = 0; j < n; ++j) {
        const auto& record = records[static_cast<size_t>(j)];
        const int count = Ngui_Administration_CompilerWindow::editModeEnabled
                              ? record->numberCompiled() - record->numberToRemove()
                              : record->numberCompiled();
        // Positions are centred on zero: at spacing 90, 3 items stand at -90, 0 and 90, and 4 at
        // -135, -45, 45 and 135.
        const glm::vec3 at{(static_cast<float>(j) - static_cast<float>(n - 1) / 2) * horizontalSpacing, 0, 0};
        if (j < static_cast<int>(allVirusesInventoryItems.size()) && allVirusesInventoryItems[static_cast<size_t>(j)]) {
            auto& item = allVirusesInventoryItems[static_cast<size_t>(j)];
            item->Reinit(record, count);
            item->object().setLocalPosition(at);
            item->object().setName(NameOf(*record));
            continue;
        }
        if (!itemTemplate) break;
        SceneObject& made = itemTemplate(scrollCollider ? &scrollCollider->object() : &object());
        made.setLocalPosition(at);
        made.setName(NameOf(*record));
        auto* item = made.getComponent<Ngui_Admin_VirusesInventoryItem>();
        if (!item) continue;
        item->Init(record, count);
        item->RefreshVisual();
        // A slot whose Ref had gone empty is filled in place, so that index j keeps matching
        // record j.
        if (j < static_cast<int>(allVirusesInventoryItems.size()))
            allVirusesInventoryItems[static_cast<size_t>(j)] = item;
        else
            allVirusesInventoryItems.emplace_back(item);
    }
    if (n != lastRefreshNumProgs && scrollView) {
        // A strip wider than the view starts at its first item.
        if (scrollView->viewBounds().w < width) scrollView->resetPosition();
    }
    lastRefreshNumProgs = n;
}

} // namespace zq
