#pragma once
// The store's windows: the special offer with its countdown button on the administration scene's display, the
// world's video-ad and in-game promo windows, and the panels of the desktop's test store and test ad.
namespace zq {

class NetAdministrationControls;
class Ngui_World_IngamePromoWindow;
class Ngui_World_VideoAdWindow;
class SceneObject;

// The special offer's window under `windows`, its countdown button on `hud`.
void buildSpecialOfferWindow(SceneObject& windows, SceneObject& hud, NetAdministrationControls& controls);
Ngui_World_VideoAdWindow& buildVideoAdWindow(SceneObject& windows);
Ngui_World_IngamePromoWindow& buildIngamePromoWindow(SceneObject& windows);

// Lets the desktop's test store and test ad show their panels in whatever scene is loaded.
void installStandInPanels();

} // namespace zq
