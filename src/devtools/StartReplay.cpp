/*
 * Turns two typed texts into a running replay. The texts saved by the last run are put back at
 * start, and OK sends the version text through CheckVersions, whose problems either end the
 * attempt or only raise a toast. The fight id and versions then go both into AttackInfo's shared
 * fields and into the request's callback, which starts the fight scene once a long enough reply
 * has come.
 */
#include "devtools/StartReplay.h"

#include "administration/NetAdministrationControls.h"
#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/util/DelimitedText.h"
#include "fight/AttackInfo.h"
#include "fight/NetFightControls.h"
#include "platform/ui/TextInput.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/VersionCheck.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq {

namespace {
// The shortest text with three numbers, such as "1,2,3", has five characters.
constexpr size_t kShortestVersionText = 5;
constexpr size_t kVersionFields = 3;

// Each problem brings its own ", " in front, so dropping two characters turns ", A, B" into "A,
// B".
std::string withoutLeadingSeparator(const std::string& problems) {
    return problems.size() >= 2 ? problems.substr(2) : problems;
}
} // namespace

StartReplay::VersionCheckResult StartReplay::CheckVersions(const std::string& text) {
    VersionCheckResult out;
    const auto fields = Delimited::split(text, ',');
    std::optional<int> replay, nodes, programs;
    // "12,4,7" yields the versions 12, 4 and 7, while "12,4" has too few fields and leaves all
    // three unset. Fields after the third are ignored.
    if (text.size() >= kShortestVersionText && fields.size() >= kVersionFields) {
        replay = Delimited::parseInt(fields[0]);
        nodes = Delimited::parseInt(fields[1]);
        programs = Delimited::parseInt(fields[2]);
    }
    // The checks below need all three numbers, so one bad field ends here with the format problem
    // alone.
    if (!replay || !nodes || !programs) {
        out.problems = ", Bad version format inputed";
        return out;
    }
    out.versions = {*replay, *nodes, *programs};
    // The three checks are independent, so one message can name several problems.
    if (!VersionCheck::ReplaySupported(*replay)) out.problems += ", App version mismatch";
    if (!Persistence::NodeTypesVersionAvailable(*nodes)) out.problems += ", Nodes version unavailable (try Splash?)";
    if (!Persistence::ProgramTypesVersionAvailable(*programs))
        out.problems += ", Programs version unavailable (try Splash?)";
    return out;
}

void StartReplay::start() {
    if (auto* f = fightId.get()) f->setValue(Persistence::GetGeneralStoreString(kFightIdKey, "").value_or(""));
    if (auto* v = replayVersion.get())
        v->setValue(Persistence::GetGeneralStoreString(kReplayVersionKey, "").value_or(""));
    // The button keeps the delegate, so it holds a Ref and tests it in case the component is gone
    // by the time of a click.
    Ref<StartReplay> self(this);
    if (auto* b = okButton.get())
        b->SetOnClickDelegate([self] {
            if (self) self->OnOk();
        });
    SceneInfo::SceneReady();
}

void StartReplay::OnOk() {
    const std::string idText = fightId ? fightId->value() : "";
    const std::string versionText = replayVersion ? replayVersion->value() : "";
    const VersionCheckResult check = CheckVersions(versionText);
    if (!check.problems.empty()) {
        if (!forcePlayUnsupportedReplays) {
            Ngui_GenericOKDialog::Display(
                "Error", "Unsupported replay version - " + withoutLeadingSeparator(check.problems), nullptr, true);
            return;
        }
        Ngui_GenericToastMessage::Display("Unsupported replay version!!!\n" + withoutLeadingSeparator(check.problems),
                                          Ngui_GenericToastMessage::ToastType::Error);
    }
    // Saved before the id is parsed, so a mistyped id is also there to correct on the next run.
    Persistence::SetGeneralStoreString(kFightIdKey, idText);
    Persistence::SetGeneralStoreString(kReplayVersionKey, versionText);
    const auto id = Delimited::parseInt(idText);
    if (!id) return;
    AttackInfo::isReplay = true;
    AttackInfo::replayAttackId = *id;
    AttackInfo::replayVersion = check.versions.item1;
    AttackInfo::replayVersion_Nodes = check.versions.item2;
    AttackInfo::replayVersion_Programs = check.versions.item3;
    Ref<StartReplay> self(this);
    // The reply comes after this method has returned, so the callback gets its own copies of the
    // versions and the id.
    const Triplet<int, int, int> versions = check.versions;
    const int fight = *id;
    NetRequest::NetRequest_getFightReplay(
        fight, [self, versions, fight](const std::string& res, const NetRequestException* exc, const std::any&) {
            if (self) self->ProcessNetResult_GetReplay(res, exc, versions, fight);
        });
}

void StartReplay::ProcessNetResult_GetReplay(const std::string& res, const NetRequestException* exc,
                                             Triplet<int, int, int> versions, int id) {
    // A request error or a reply that is too short ends in a dialog, and the fight scene is not
    // loaded.
    if (exc) {
        Ngui_GenericOKDialog::Display("Exception", exc->what(), nullptr, true);
        return;
    }
    if (res.size() < kShortestReplay) {
        Ngui_GenericOKDialog::Display("Error", "Failed to load replay", nullptr, true);
        return;
    }
    NetAdministrationControls::reopenAfterReturning = NetAdministrationControls::ReopenAfterReturning::None;
    NetFightControls::LoadFight(NetFightControls::FightMode::Replay, id, versions);
}

} // namespace zq
