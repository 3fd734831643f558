/*
 * Fills the replay list scene from the server's answer and serves the buttons of its rows. start()
 * sends the request, the result handler cuts the answer into records, Parse turns a record into a
 * FightListInfo, and SetDetails shows it on a new row and keeps a copy. ReplayAction and
 * ReadmeAction work from that copy and from what SetDetails derived, so SetDetails has to run
 * before them. The buttons pass their choice on through static state of other classes, set before
 * the fight is loaded or the window is shown.
 */
#include "devtools/ReplayPlayerControls.h"

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_ReadmeWindow.h"
#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "fight/NetFightControls.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "programs/NetProgramType.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/VersionCheck.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "world/MissionManager.h"

namespace zq {

namespace {
constexpr size_t kFields = 16;
// Tested one by one against attackSuccess: 5 is 1 + 4, so the first and third triangles are full
// and the second is empty.
constexpr int kObjectiveBits[3] = {1, 2, 4};
constexpr int kReadmeBit = 16;
// A version string must be longer than this: three one-digit numbers with two delimiters already
// take 5 characters.
constexpr size_t kShortestVersions = 4;
constexpr char kInnerDelimiter = '\x01';

void setText(const Ref<Label>& label, const std::string& text) {
    if (label) label->setText(text);
}
void setAlpha(const Ref<Sprite>& sprite, float alpha) {
    if (sprite) sprite->setAlpha(alpha);
}
} // namespace

std::optional<ReplayPlayerControls::FightListInfo>
ReplayPlayerControls::FightListInfo::Parse(const std::string& record) {
    const auto f = Delimited::split(record, ',');
    if (f.size() < kFields) return std::nullopt;
    std::optional<int> numbers[kFields];
    // These are the fields dereferenced below; one that does not parse rejects the whole record,
    // so no half-filled info gets out. The text fields are taken as sent, and special delimiters
    // in names are replaced when they are shown.
    for (size_t i : {0, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15}) {
        numbers[i] = Delimited::parseInt(f[i]);
        if (!numbers[i]) return std::nullopt;
    }
    FightListInfo info;
    info.fightId = *numbers[0];
    info.datetime = f[1];
    info.attackerName = f[2];
    info.targetName = f[3];
    info.goldLoot = *numbers[4];
    info.bcLoot = *numbers[5];
    info.attackSuccess = *numbers[6];
    info.deltaRep = *numbers[7];
    info.replayVersion = f[8];
    info.usedPrograms = f[9];
    info.attackerId = *numbers[10];
    info.targetId = *numbers[11];
    info.attackerExp = *numbers[12];
    info.targetExp = *numbers[13];
    info.attackerRep = *numbers[14];
    info.targetRep = *numbers[15];
    return info;
}

NguiWindow* ReplayPlayerControls::readmeAccessWindow() {
    return instance ? instance->readmeAccessWindow_inspector.get() : nullptr;
}

void ReplayPlayerControls::onCreate() {
    instance = this;
}

void ReplayPlayerControls::onDestroy() {
    // A newer instance may have registered itself before this one goes; its pointer must stay.
    if (instance == this) instance = nullptr;
}

void ReplayPlayerControls::start() {
    MissionManager::ClearMissionList();
    // The answer comes later, when the component may be gone, so the callback holds a Ref and
    // tests it first.
    Ref<ReplayPlayerControls> self(this);
    NetRequest::NetRequest_getFightsForReplayPlayer(
        [self](const std::string& res, const NetRequestException* exc, const std::any& misc) {
            if (self) self->ProcessNetResult_GetFightsForReplayPlayer(res, exc, misc);
        });
}

void ReplayPlayerControls::ProcessNetResult_GetFightsForReplayPlayer(const std::string& res,
                                                                     const NetRequestException* exc, const std::any&) {
    if (exc) {
        // The list stays empty; the scene is shown so that the developer reads why.
        Ngui_GenericOKDialog::Display("Exception", exc->what(), nullptr, true);
        SceneInfo::SceneReady();
        return;
    }
    int number = 0;
    for (const auto& record : Delimited::split(res, ';')) {
        if (record.empty()) continue;
        auto info = FightListInfo::Parse(record);
        if (!info) {
            Log::warning("replay list: a fight record is skipped: {}", record);
            continue;
        }
        // Fights that changed no reputation are left out without a log line.
        if (info->deltaRep == 0) continue;
        if (!listItem || !itemsParent) break;
        SceneObject& row = listItem(itemsParent.get());
        row.setLayer(itemsParent->layer());
        // The number counts placed rows, not records, so skipped records leave no gap: at a
        // spacing of 40 the third row sits at y = -80.
        row.setLocalPosition({0, -itemsSpacing * static_cast<float>(number), 0});
        row.setLocalRotation(glm::quat(1, 0, 0, 0));
        row.setLocalScale(glm::vec3(1));
        if (auto* item = row.getComponent<Ngui_ReplayPlayerListItem>()) item->SetDetails(*info);
        rows_.emplace_back(&row);
        ++number;
    }
    if (scrollView) scrollView->resetPosition();
    SceneInfo::SceneReady();
}

void Ngui_ReplayPlayerListItem::SetDetails(const ReplayPlayerControls::FightListInfo& info) {
    fightInfo = info;
    auto player = [](int exp, const std::string& alias) {
        return "[" + std::to_string(PlayerLevelSystem::GetLevelFromExp(exp)) + "] " +
               NetRequest::ReplaceSpecialDelims(alias);
    };
    setText(attackerName, player(info.attackerExp, info.attackerName));
    setText(targetName, player(info.targetExp, info.targetName));
    setText(dateAndTime, info.datetime);
    const Ref<Sprite> triangles[3] = {triangle1, triangle2, triangle3};
    bool success = false;
    for (int i = 0; i < 3; ++i) {
        const bool reached = (info.attackSuccess & kObjectiveBits[i]) != 0;
        // One objective is enough for success; bit 16 does not count, so a value of 16 alone reads
        // as a failure with the readme button lit.
        success |= reached;
        if (triangles[i]) triangles[i]->setSprite(reached ? triangleFull : triangleEmpty);
    }
    setText(outcomeLabel, ML::Text(success ? "hack_attack_success" : "hack_attack_fail") + ":");
    setText(reputationLabel, info.deltaRep > 0 ? "+" + std::to_string(info.deltaRep) : std::to_string(info.deltaRep));
    setText(goldLoot, "$ " + ML::ToString(info.goldLoot));
    setText(bitcoinsLoot, "B " + ML::ToString(info.bcLoot));
    // The alpha is more than looks: ReadmeAction reads it back to decide whether the attacker is
    // the viewer.
    setAlpha(readmeAccessButtonButtonSprite, (info.attackSuccess & kReadmeBit) ? 1.f : kDimmedAlpha);

    // Cleared first, so that a row filled again does not keep the last fight's answer when the new
    // versions are too short or do not parse.
    playable_ = false;
    const auto versions = Delimited::split(info.replayVersion, kInnerDelimiter);
    if (info.replayVersion.size() > kShortestVersions && versions.size() >= 3) {
        auto replay = Delimited::parseInt(versions[0]), nodes = Delimited::parseInt(versions[1]),
             programs = Delimited::parseInt(versions[2]);
        if (replay && nodes && programs) {
            versions_[0] = *replay;
            versions_[1] = *nodes;
            versions_[2] = *programs;
            // A replay needs its own format and both tables in the recorded versions; a single one
            // that is missing dims the button and makes ReplayAction show a toast.
            playable_ = VersionCheck::ReplaySupported(*replay) && Persistence::NodeTypesVersionAvailable(*nodes) &&
                        Persistence::ProgramTypesVersionAvailable(*programs);
        }
    }
    setAlpha(replayButtonSprite, playable_ ? 1.f : kDimmedAlpha);

    const auto used = Delimited::split(info.usedPrograms, kInnerDelimiter);
    int placed = 0;
    // Ids and counts alternate: 3, 2, 5, 1 means type id 3 twice and type id 5 once. The i + 1
    // bound drops an id left without a count.
    for (size_t i = 0; i + 1 < used.size() && programsParent && usedProgramsItem; i += 2) {
        const auto id = Delimited::parseInt(used[i]);
        const auto count = Delimited::parseInt(used[i + 1]);
        NetProgramType type;
        // The lookup dereferences id and fills type, so it comes last; a skipped pair does not
        // advance placed, and the items stay side by side.
        if (used[i].empty() || !id || !count || *count <= 0 || !NetProgramTypeUtils::GetNetProgramTypeById(*id, type))
            continue;
        SceneObject& item = usedProgramsItem(programsParent.get());
        if (setUsedProgram) setUsedProgram(item, type, *count);
        item.setLocalPosition({usedProgramsSpacing * static_cast<float>(placed), 0, 0});
        ++placed;
    }
}

void Ngui_ReplayPlayerListItem::ReplayAction() {
    if (playable_) {
        NetAdministrationControls::reopenAfterReturning = NetAdministrationControls::ReopenAfterReturning::None;
        NetFightControls::LoadFight(NetFightControls::FightMode::Replay, fightInfo.fightId,
                                    Triplet<int, int, int>(versions_[0], versions_[1], versions_[2]));
        return;
    }
    Ngui_GenericToastMessage::Display(fightInfo.replayVersion.size() > kShortestVersions ? "Unsupported replay version"
                                                                                         : "No replay present",
                                      Ngui_GenericToastMessage::ToastType::Info);
}

void Ngui_ReplayPlayerListItem::ReadmeAction(bool altHeld) {
    std::string viewer, alias;
    int player = 0;
    if (altHeld) {
        alias = fightInfo.attackerName;
        player = fightInfo.attackerId;
    } else {
        // 0.5 lies between the two alphas SetDetails sets, 0.25 and 1; a row without the sprite
        // counts as dimmed and gives no viewer.
        const bool opaque = readmeAccessButtonButtonSprite && readmeAccessButtonButtonSprite->alpha() > 0.5f;
        viewer = opaque ? NetRequest::ReplaceSpecialDelims(fightInfo.attackerName) : "";
        alias = fightInfo.targetName;
        player = fightInfo.targetId;
    }
    // The board shows only the lines addressed to the viewer, when there is one.
    PlayerInfo::setLogin(viewer);
    Ngui_Administration_ReadmeAccessWindow::targetPlayerId = player;
    Ngui_Administration_ReadmeAccessWindow::setTargetPlayerAlias(NetRequest::ReplaceSpecialDelims(alias));
    NguiWindowManager::ShowWindow(NguiWindowType::Administration_ReadmeAccess, false);
}

} // namespace zq
