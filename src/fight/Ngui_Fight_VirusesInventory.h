#pragma once
// The fight's strip of installable programs: one item per program type the attacker brings with compiled copies,
// built once per fight; a tap on an item queues one installation on the selected node.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "programs/NetProgramType.h"

namespace zq {

class Label;
class Sprite;
class ScrollView;
class Widget;

class Ngui_Fight_VirusesInventoryItem : public Component {
public:
    NetProgramType programType = NetProgramType::Vir_Shuriken;
    Ref<Label> nameLabel, numInstancesAvailableLabel, virusLevelLabel;
    Ref<Sprite> iconSprite;
    Ref<Widget> virusesLevelGO, lockIco;

    void Init(NetProgramType type, int numInstances);
    int numInstancesAvailable() const { return numInstancesAvailable_; }
    void setNumInstancesAvailable(int n);
    void RefreshVisual();
    // A tap: queues the installation when the type fits the selected node now and copies are left.
    void OnClick();

protected:
    void onEnable() override { RefreshVisual(); }

private:
    int numInstancesAvailable_ = 15;
};

class Ngui_Fight_VirusesInventory : public Component {
public:
    float horizontalSpacing = 90;
    // Makes one item (its three layers) under the strip; set by the scene.
    Engine::Template itemTemplate;
    Ref<Widget> strip;
    // Holds the items when set; a strip wider than it starts at its first item.
    Ref<ScrollView> scrollView;
    std::vector<Ref<Ngui_Fight_VirusesInventoryItem>> allVirusesInventoryItems;

    // Builds the strip from the fight's program stock.
    void Create();
    void Refresh();
    void SetShown(bool shown);
    // A replayed installation: the item of that type shows one copy less.
    void CopyInstalled(NetProgramType type);
};

} // namespace zq
