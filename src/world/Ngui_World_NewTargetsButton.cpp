/*
 * Passes the button's click on to the world controls' target search.
 */
#include "world/Ngui_World_NewTargetsButton.h"

#include "world/NetWorldControls.h"

namespace zq {

void Ngui_World_NewTargetsButton::OnClick() {
    NetWorldControls::FindNewTargets();
}

} // namespace zq
