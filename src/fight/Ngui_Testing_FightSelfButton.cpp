/*
 * A click only opens a question; its first callback loads a fight in TestHack mode against the
 * player's own id, the second does nothing.
 */
#include "fight/Ngui_Testing_FightSelfButton.h"

#include "core/state/PlayerInfo.h"
#include "fight/NetFightControls.h"
#include "shell/ui/GenericDialogs.h"

namespace zq {

void Ngui_Testing_FightSelfButton::OnClick() {
    Ngui_GenericYesNoDialog::Display(
        "Go Hack Yourself", "Run a test hack on your own network, with your currently compiled programs?",
        [] { NetFightControls::LoadFight(NetFightControls::FightMode::TestHack, PlayerInfo::playerId()); }, [] {});
}

} // namespace zq
