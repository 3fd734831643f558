/*
 * Shows the selected node's programs in a row of slots and turns a tap on a slot into a request to
 * the fight controller. Refresh deals the node's list out to the slots, and each slot then reads
 * its program's state every frame to drive its bars. A slot keeps only a weak reference to the
 * program, plus the program's index in the node's list, so Refresh has to run again whenever that
 * list changes.
 */
#include "fight/Ngui_Fight_InstalledViruses.h"

#include "fight/NetFightControls.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "platform/audio/Audio.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "programs/NetProgram.h"
#include "programs/NetProgramSettings.h"

namespace zq {

namespace {
constexpr float kUninstallVolume = 0.75f;

// Security programs and those without properties get no slot; an AI gets one only when it is on
// the attacker's side.
bool shownInSlots(const NetProgram& p) {
    const auto* props = NetProgramTypeMethods::GetProgramProperties(p.GetProgramType());
    if (!props || props->programCategory == NetProgramCategory::NetSecurity) return false;
    if (props->programCategory == NetProgramCategory::NetAI) {
        auto* ai = dynamic_cast<const NetAI*>(&p);
        return ai && ai->aiAffiliation == FightAffiliation::Attacker;
    }
    return true;
}
} // namespace

void Ngui_Fight_InstalledVirusesItem::SetProgram(NetProgram* program, int indexInList) {
    // Stored before the early return, because the same program may have moved to another index
    // when the list shifted.
    programIndex = indexInList;
    if (program == associatedProgram()) return;
    associatedProgramWeak_ = program ? program->weak_from_this() : std::weak_ptr<NetProgram>();
    RefreshVisual();
}

void Ngui_Fight_InstalledVirusesItem::Show() {
    object().setActive(true);
    if (auto* b = bckg.get()) b->setShown(true);
    RefreshVisual();
}

void Ngui_Fight_InstalledVirusesItem::Hide() {
    SetProgram(nullptr, -1);
    RefreshVisual();
    if (auto* b = bckg.get()) b->setShown(false);
    object().setActive(false);
}

void Ngui_Fight_InstalledVirusesItem::RefreshVisual() {
    auto* icon = iconSprite.get();
    if (!icon) return;
    NetProgram* p = associatedProgram();
    if (p) {
        icon->setSprite(p->GetSpriteName());
    } else {
        icon->setSprite("");
    }
    icon->setShown(p != nullptr);
    if (auto* outline = emptyOutline.get()) {
        outline->setShown(p == nullptr);
        if (auto* b = bckg.get()) b->setShown(p != nullptr);
    }
    // A filled slot starts with the install bar on; the next frame() switches it off unless the
    // program is installing or moving.
    setBar(installProgressBar.get(), installBarVisible, p != nullptr);
    setBar(duplicateProgressBar.get(), duplicateBarVisible, false);
}

// The flag remembers the last state set, so calls from every frame touch the scene object only on
// a change.
void Ngui_Fight_InstalledVirusesItem::setBar(ProgressBar* bar, bool& visible, bool on) {
    if (visible == on) return;
    visible = on;
    if (bar) bar->object().setActive(on);
}

void Ngui_Fight_InstalledVirusesItem::frame() {
    NetProgram* p = associatedProgram();
    if (!p) return;
    const NetProgramState state = p->state();
    if (state == NetProgramState::Installing) {
        // The bar runs down: at an install progress of 0.25 it shows 0.75.
        if (auto* b = installProgressBar.get()) b->setValue(1 - p->GetInstallProgress());
        setBar(installProgressBar.get(), installBarVisible, true);
    } else {
        setBar(installProgressBar.get(), installBarVisible, false);
    }
    if (state == NetProgramState::Duplicating) {
        if (auto* b = duplicateProgressBar.get()) b->setValue(p->GetDuplicateProgress());
        setBar(duplicateProgressBar.get(), duplicateBarVisible, true);
    } else {
        setBar(duplicateProgressBar.get(), duplicateBarVisible, false);
    }
    // Has to follow the Installing test, whose else branch switches this same bar off.
    if (state == NetProgramState::Moving) {
        if (auto* b = installProgressBar.get()) b->setValue(1);
        setBar(installProgressBar.get(), installBarVisible, true);
    }
}

void Ngui_Fight_InstalledVirusesItem::OnClick() {
    if (!associatedProgram() || programIndex < 0) return;
    NetFightControls::InstalledVirusesItemClicked(programIndex);
    if (!uninstallSound.empty()) Audio::play(uninstallSound, kUninstallVolume);
}

void Ngui_Fight_InstalledViruses::start() {
    for (size_t i = 0; i < installedVirusesItemSlots.size(); ++i)
        if (auto* slot = installedVirusesItemSlots[i].get()) {
            slot->slotId = static_cast<int>(i);
            slot->SetProgram(nullptr, -1);
        }
    Refresh(nullptr);
}

// Without a node only the panel is hidden and the slots keep their content. Otherwise i walks the
// programs and k the slots: with a hidden program at index 0 and two shown ones after it, slots 0
// and 1 carry indices 1 and 2. Programs beyond the last slot are not displayed.
void Ngui_Fight_InstalledViruses::Refresh(NetNode* selectedNode) {
    if (auto* p = panel.get()) p->setShown(selectedNode != nullptr);
    if (!selectedNode) return;
    const auto& programs = selectedNode->fightCtrl->installedPrograms;
    size_t k = 0;
    for (size_t i = 0; i < programs.size() && k < installedVirusesItemSlots.size(); ++i) {
        if (!shownInSlots(*programs[i])) continue;
        if (auto* slot = installedVirusesItemSlots[k].get()) {
            slot->Show();
            slot->SetProgram(programs[i].get(), static_cast<int>(i));
        }
        ++k;
    }
    for (; k < installedVirusesItemSlots.size(); ++k) {
        auto* slot = installedVirusesItemSlots[k].get();
        if (!slot) continue;
        // Slots left over within the node's capacity stay visible as empty, the rest disappear:
        // with 3 slots and 2 shown programs, slot 2 is empty and slot 3 hidden.
        if (static_cast<int>(k) < selectedNode->fightCtrl->numberOfSlots) {
            slot->SetProgram(nullptr, -1);
            slot->Show();
        } else {
            slot->Hide();
        }
    }
}

} // namespace zq
