#pragma once
// Rebuild mode in the makers' administration scenes, which replace the administration's own start: its buttons
// wired as the administration wires them, and the buttons of the mode hidden until it is entered.
namespace zq {

class NetAdministrationControls;

void WireEditModeButtons(NetAdministrationControls& controls);

} // namespace zq
