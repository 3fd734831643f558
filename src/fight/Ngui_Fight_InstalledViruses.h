#pragma once
// The installed-program slots of the selected node: the attacker's programs on it, with their installation,
// duplication and move progress; a tap on a filled slot queues the uninstallation of its program.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class NetNode;
class NetProgram;
class ProgressBar;
class Sprite;
class Widget;

class Ngui_Fight_InstalledVirusesItem : public Component {
public:
    int slotId = 0;
    // The program's place in the node's full installed list.
    int programIndex = -1;
    Ref<Widget> bckg;
    // When the scene gives one, an empty slot shows this outline in place of its background.
    Ref<Widget> emptyOutline;
    Ref<Sprite> iconSprite;
    Ref<ProgressBar> installProgressBar, duplicateProgressBar;
    std::string uninstallSound;
    bool installBarVisible = true, duplicateBarVisible = true;

    NetProgram* associatedProgram() const { return associatedProgramWeak_.lock().get(); }
    void SetProgram(NetProgram* program, int indexInList);
    void Show();
    void Hide();
    void RefreshVisual();
    void OnClick();

protected:
    void frame() override;

private:
    void setBar(ProgressBar* bar, bool& visible, bool on);
    // A program that left its node is released once its calls return; the slot never keeps it alive.
    std::weak_ptr<NetProgram> associatedProgramWeak_;
};

class Ngui_Fight_InstalledViruses : public Component {
public:
    std::vector<Ref<Ngui_Fight_InstalledVirusesItem>> installedVirusesItemSlots;
    Ref<Widget> panel;

    void Refresh(NetNode* selectedNode);

protected:
    void start() override;
};

} // namespace zq
