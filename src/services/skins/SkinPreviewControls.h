#pragma once
// The skin preview scene: the player's network shown in the skin picked in the shop, with its price, a buy or an
// equip button and a way back. The network loads as in the administration scene, but nothing can be selected or
// edited here. A bought skin is put into use at once; after equipping the game returns to the administration
// scene, whose load brings the new skin and the bought marks from the server.
#include <any>
#include <memory>
#include <string>

#include "administration/NetAdministrationControls.h"
#include "platform/scene/Ref.h"

namespace zq {

class Label;
class NetRequestException;
class ProcessingIndicator;
class SceneObject;
class SkinInfo;

class SkinPreviewControls : public NetAdministrationControls {
public:
    Ref<Label> skinPrice;
    Ref<SceneObject> purchaseGO, equipGO;
    Ref<Ngui_Universal_DelegateButton> purchaseButton, equipButton;
    Ref<ProcessingIndicator> processingIndicator;

    // The combination on show (background skin id x 100 + node skin id).
    static inline int skinId = 0;
    // The skin the shop opened the preview for.
    static inline std::shared_ptr<SkinInfo> previewingSkin;

    // A buy or equip request is out; further presses are ignored.
    bool processing = false;

    void PurchasePreviewingSkin();
    void EquipPreviewingSkin();
    void ProcessNetResult_buySkin(const std::string& res, const NetRequestException* exc, const std::any& misc);
    void ProcessNetResult_setPlayersSkin(const std::string& res, const NetRequestException* exc, const std::any& misc);
    // Back to the administration scene without buying or equipping.
    void LeavePreview();

protected:
    void start() override;
    // Nothing on the network reacts to taps here; the back key steps back through a dialog, then leaves.
    void frame() override;

private:
    void ShowProcessing(bool on);
};

} // namespace zq
