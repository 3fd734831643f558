#pragma once
// The node shop of the administration scene.
namespace zq {

class Ngui_Administration_NodesShopWindow {
public:
    // Makes the black market the active tab of the scene's shop.
    static void ShowBlackMarketTab();
};

} // namespace zq
