#include "administration/NetAdministrationControls.h"

namespace zq {

// The head-up display has no indicators before the administration scene is built.
void NetAdministrationControls::RefreshPlayerInfoIndicators() {}
void NetAdministrationControls::UpdateUIElementsVisibility() {}

} // namespace zq
