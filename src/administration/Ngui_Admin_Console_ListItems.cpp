/*
 * Fills the rows of the console's lists from records already split into text fields, and sets up
 * what their buttons do. Fights won or lost share one filling step, which picks the opponent's
 * side of the record, shows the result and loot, and decides whether a replay can be offered; the
 * security log then adds revenge and the hacks list adds readme access. Those additions read the
 * ids, success bits and test mark that the shared step stores, so it has to run first. Button
 * callbacks work with copied values or tested references, because a row can disappear before they
 * run.
 */
#include "administration/Ngui_Admin_Console_ListItems.h"

#include <chrono>
#include <fmt/format.h>

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_ReadmeWindow.h"
#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/ShieldInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "core/util/Tuples.h"
#include "fight/NetFightControls.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "programs/NetProgramType.h"
#include "services/DeepLinkSharing.h"
#include "shell/start/ServerDateTime.h"
#include "shell/start/VersionCheck.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/NguiWindowManager.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/Globe_Country.h"

namespace zq {

namespace F = ConsoleFightRecord;

namespace {
constexpr glm::vec4 kOffered{1, 1, 1, 1}, kNotOffered{0.25f, 0.25f, 0.25f, 1};
// A replay version shorter than "1,1,1" names no tables.
constexpr size_t kShortestReplayVersion = 4;
constexpr char kVersionSeparator = '\x01';

void setText(const Ref<Label>& l, const std::string& text) {
    if (l) l->setText(text);
}
void show(const Ref<SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}
// Every widget at and under an object.
void tint(SceneObject* o, glm::vec4 color) {
    if (!o) return;
    std::vector<Widget*> widgets;
    o->getComponentsInChildren(widgets, true);
    for (Widget* w : widgets)
        w->setColor(color);
}
// Missing or unreadable text counts as 0, so an absent flag reads as not set and an absent amount
// as nothing.
int number(const std::string& text) {
    return Delimited::parseInt(text).value_or(0);
}
} // namespace

// Returns an empty string for an index beyond the end, so short records can be read without a size
// check. The empty string is static because the function returns a reference, which would dangle
// with a local one.
const std::string& F::At(const std::vector<std::string>& fields, size_t index) {
    static const std::string none;
    return index < fields.size() ? fields[index] : none;
}

// Turns a server date into the player's local time. Text that cannot be parsed is returned
// unchanged, so the row still shows something.
std::string F::LocalDate(const std::string& serverDate) {
    const auto at = ServerDateTime::Parse(serverDate);
    if (!at) return serverDate;
    using namespace std::chrono;
    // The offset is added before the value is split into day and time, so the date rolls over
    // correctly: 23:30 with an offset of one hour becomes 00:30 on the next day.
    const sys_seconds local{duration_cast<seconds>(milliseconds(*at) + ML::serverToLocalDiffTime)};
    // floor rounds to the earlier midnight even for values before the epoch, which keeps the time
    // of day below from being negative.
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss time{local - day};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

// The opponent is the attacker in the security log and the target in the hacks list, hence the
// three chosen column indexes. Ids and success bits are stored as members for the derived rows to
// use afterwards.
void Ngui_Admin_Console_FightListItem::FillFight(const std::vector<std::string>& f, bool securityLog) {
    attackId = number(F::At(f, F::FightId));
    attackerId = number(F::At(f, F::Attacker));
    targetId = number(F::At(f, F::Target));
    success = number(F::At(f, F::Success));
    const size_t level = securityLog ? F::AttackerLevel : F::TargetLevel;
    const size_t alias = securityLog ? F::AttackerAlias : F::TargetAlias;
    const size_t country = securityLog ? F::AttackerCountry : F::TargetCountry;
    setText(hackerName, "[" + F::At(f, level) + "] " + NetRequest::ReplaceSpecialDelims(F::At(f, alias)));
    setText(hackerCountry, Globe_Country::GetCountryName(number(F::At(f, country))));
    setText(dateAndTime, F::LocalDate(F::At(f, F::Date)));
    const Ref<Sprite>* triangles[] = {&triangle1, &triangle2, &triangle3};
    const int bits[] = {F::kCore, F::kStorages, F::kOccupied};
    // Each triangle stands for one bit, in the same order in both arrays. With kCore and kOccupied
    // set but not kStorages, the first and third are full and the second is empty.
    for (size_t i = 0; i < std::size(triangles); ++i)
        if (Sprite* s = triangles[i]->get()) s->setSprite(success & bits[i] ? triangleFull : triangleEmpty);
    // One of the three goals is enough for a successful hack. Other bits in success, such as
    // kReadmeAccess, do not count towards it.
    const bool won = (success & (F::kCore | F::kStorages | F::kOccupied)) != 0;
    const char* outcome = securityLog ? (won ? "hack_defense_hacked" : "hack_defense_secured")
                                      : (won ? "hack_attack_success" : "hack_attack_fail");
    setText(outcomeLabel, ML::Text(outcome) + ":");
    // The security log shows the player's loss: the attacker's gain negated.
    const int sign = securityLog ? -1 : 1;
    // A gain of 120 for the attacker reads 120 in the hacks list and -120 in the security log;
    // gold and bitcoins follow the same sign.
    setText(reputationLabel, std::to_string(sign * number(F::At(f, F::Reputation))));
    setText(goldLoot, "{$} " + ML::ToString(sign * number(F::At(f, F::Gold))));
    setText(bitcoinsLoot, "{BC} " + ML::ToString(sign * number(F::At(f, F::Bitcoins))));
    // A fight counts as real just when the mark begins with '0'. A missing mark makes it a test
    // hack, which rules out revenge and readme access. This has to be set before OfferReplay,
    // which picks the replay mode by it.
    isTestHack = F::At(f, F::TestHackMark).empty() || F::At(f, F::TestHackMark)[0] != '0';
    show(testHackIndicator, isTestHack);
    OfferReplay(f, securityLog);
    MakeUsedProgramIcons(F::At(f, F::UsedPrograms));
}

void Ngui_Admin_Console_FightListItem::OfferReplay(const std::vector<std::string>& f, bool securityLog) {
    const std::string& version = F::At(f, F::ReplayVersion);
    std::vector<std::string> parts = Delimited::split(version, kVersionSeparator);
    std::optional<int> format, nodes, programs;
    // With fewer than three parts the optionals stay empty, and the test below then refuses the
    // replay.
    if (parts.size() >= 3) {
        format = Delimited::parseInt(parts[0]);
        nodes = Delimited::parseInt(parts[1]);
        programs = Delimited::parseInt(parts[2]);
    }
    // The order of the terms matters: the three optionals are tested before they are dereferenced.
    // The length test asks for at least 5 characters, which is three single digits and two
    // separators.
    replayOffered = F::At(f, F::HasReplay) == "1" && version.size() > kShortestReplayVersion && format && nodes &&
                    programs && VersionCheck::ReplaySupported(*format) &&
                    Persistence::NodeTypesVersionAvailable(*nodes) &&
                    Persistence::ProgramTypesVersionAvailable(*programs);
    const glm::vec4 color = replayOffered ? kOffered : kNotOffered;
    if (shareReplayButton) tint(&shareReplayButton->object(), color);
    if (Widget* w = replayButtonSprite.get()) {
        tint(&w->object(), color);
        if (replayOffered) w->setAlpha(1);
    }
    // Clearing the callbacks keeps a row that is filled a second time from opening the replay of
    // its earlier fight.
    if (!replayOffered) {
        if (shareReplayButton) shareReplayButton->SetOnClickDelegate(nullptr);
        if (replayButton) replayButton->SetOnClickDelegate(nullptr);
        return;
    }
    // Copied so that the callbacks below don't capture the row, which may no longer exist when a
    // button is pressed.
    const int id = attackId;
    if (shareReplayButton) shareReplayButton->SetOnClickDelegate([id] { DeepLinkSharing::ShareReplayUrl(id); });
    const bool test = isTestHack;
    const Triplet<int, int, int> versions(*format, *nodes, *programs);
    if (replayButton)
        replayButton->SetOnClickDelegate([id, test, versions, securityLog] {
            // Recorded before the fight is loaded, so that coming back can lead to the list the
            // replay was started from.
            NetAdministrationControls::reopenAfterReturning =
                securityLog ? NetAdministrationControls::ReopenAfterReturning::Defenses
                            : NetAdministrationControls::ReopenAfterReturning::Hacks;
            NetFightControls::LoadFight(
                test ? NetFightControls::FightMode::TestHackReplay : NetFightControls::FightMode::Replay, id, versions);
        });
}

// Expects pairs of type id and count joined by colons. "3:2:7:1" describes two copies of type 3
// and one of type 7; in "3:2:7" the last id has no count and is dropped.
void Ngui_Admin_Console_FightListItem::MakeUsedProgramIcons(const std::string& used) {
    if (used.find('\x02') != std::string::npos || used.find('\x01') != std::string::npos) return;
    if (!usedProgramsItemTemplate || !programsScrollView) return;
    const std::vector<std::string> parts = Delimited::split(used, ':');
    int made = 0;
    // A type id left without its count at the end shows nothing.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        const int count = number(parts[i + 1]);
        // Left without a value until GetNetProgramTypeById succeeds. It is not read on the other
        // paths, because those go on to the next pair.
        NetProgramType type;
        // An id that names no program type shows nothing rather than some other program.
        if (parts[i].empty() || count <= 0 || !NetProgramTypeUtils::GetNetProgramTypeById(number(parts[i]), type))
            continue;
        SceneObject& icon = usedProgramsItemTemplate(programsScrollView.get());
        // Placed by the number of icons made, not by the position in the list, so a skipped pair
        // leaves no gap: if the first pair is skipped, the second one's icon still sits at 0.
        icon.setLocalPosition({usedProgramsSpacing * static_cast<float>(made), 0, 0});
        if (auto* item = icon.getComponent<Ngui_Admin_ConsoleLogs_UsedProgramsItem>()) item->Set(type, count);
        ++made;
    }
}

void Ngui_Admin_Console_SecurityLogListItem::SetDetails(const std::vector<std::string>& f) {
    attackerNick = F::At(f, F::AttackerAlias);
    FillFight(f, true);
    // Depends on members that FillFight has just set. Revenge needs a real fight, the server's
    // permission, an attack that did not end in stealth, and the player as its target.
    revengeAvailable = !isTestHack && number(F::At(f, F::RevengePossible)) == 1 &&
                       (success & F::kEndedInStealth) == 0 && targetId == PlayerInfo::playerId();
    if (revengeButton) {
        revengeButton->object().setActive(revengeAvailable);
        // The callback is cleared as well as the button hidden, so a refilled row keeps no revenge
        // from the record before.
        revengeButton->SetOnClickDelegate(
            revengeAvailable ? std::function<void()>([ref = Ref<Ngui_Admin_Console_SecurityLogListItem>(this)] {
                if (ref) ref->Revenge();
            })
                             : nullptr);
    }
}

// Attacks at once if the player has no shield. Otherwise the player must agree to give it up, and
// the fight starts after the server has confirmed the removal.
void Ngui_Admin_Console_SecurityLogListItem::Revenge() {
    const int attacker = attackerId;
    if (PlayerInfo::remainingShieldTime() <= 0) {
        NetFightControls::LoadFight(NetFightControls::FightMode::FightRevenge, attacker);
        return;
    }
    Ngui_GenericYesNoDialog::Display2(
        ShieldInfo::removeShieldDialogTitle(), ShieldInfo::removeShieldDialogText(),
        [ref = Ref<Ngui_Admin_Console_SecurityLogListItem>(this), attacker] {
            NetRequest::NetRequest_removeShield(
                PlayerInfo::playerId(),
                [ref, attacker](const std::string& res, const NetRequestException* exc, const std::any&) {
                    // The reply may arrive after the row is gone, which is why the attacker's id
                    // was copied beforehand. In that case an error ends the matter without a
                    // fight.
                    if (ref) {
                        ref->ProcessNetResult_RemoveShieldAndPerformRevenge(res, exc);
                    } else if (!exc) {
                        // The row went with a list rebuilt meanwhile; the revenge the player asked for goes on.
                        NetFightControls::LoadFight(NetFightControls::FightMode::FightRevenge, attacker);
                    }
                });
        },
        nullptr);
}

void Ngui_Admin_Console_SecurityLogListItem::ProcessNetResult_RemoveShieldAndPerformRevenge(
    const std::string&, const NetRequestException* exc) {
    // A failed shield removal stops the revenge, so no fight is loaded while the shield may still
    // be in place.
    if (exc) {
        NetRequest::NetRelatedError();
        return;
    }
    NetFightControls::LoadFight(NetFightControls::FightMode::FightRevenge, attackerId);
}

void Ngui_Admin_Console_HacksListItem::SetDetails(const std::vector<std::string>& f) {
    targetName = F::At(f, F::TargetAlias);
    FillFight(f, false);
    // Offered for real fights in which the player was the attacker and the success bits include
    // readme access. It reads members set by FillFight, so it must stay after that call.
    const bool readme = !isTestHack && (success & F::kReadmeAccess) != 0 && attackerId == PlayerInfo::playerId();
    if (readmeAccessButton) {
        readmeAccessButton->object().setActive(readme);
        readmeAccessButton->SetOnClickDelegate(
            readme ? std::function<void()>([ref = Ref<Ngui_Admin_Console_HacksListItem>(this)] {
                if (ref) ref->ReadmeAccessButtonDelegate();
            })
                   : nullptr);
    }
}

void Ngui_Admin_Console_HacksListItem::ReadmeAccessButtonDelegate() {
    // The name was stored as it came in the record, so its special delimiters are replaced here.
    // Both static values are set before the window is shown, so that it opens with the right
    // player.
    Ngui_Administration_ReadmeAccessWindow::setTargetPlayerAlias(NetRequest::ReplaceSpecialDelims(targetName));
    Ngui_Administration_ReadmeAccessWindow::targetPlayerId = targetId;
    NguiWindowManager::ShowWindow(NguiWindowType::Administration_ReadmeAccess, false);
}

// The date is in field 1, the title in field 2 and the text in field 3. A record that is too short
// gives empty labels through F::At.
void Ngui_Admin_Console_NewsListItem::SetDetails(const std::vector<std::string>& f) {
    setText(newsTitle, F::At(f, 2));
    setText(dateLabel, F::At(f, 1));
    setText(newsContent, NetRequest::ReplaceSpecialDelims(F::At(f, 3)));
}

void Ngui_Admin_ConsoleLogs_UsedProgramsItem::Set(NetProgramType programType, int copies) {
    if (Sprite* s = iconSprite.get()) {
        std::string name = NetProgramTypeMethods::SpriteName(programType);
        // The program table names no icons for the AI programs; the atlas holds them under these names.
        if (name.empty() && programType == NetProgramType::AI_Offensive) name = "ai_offensive";
        if (name.empty() && programType == NetProgramType::AI_Defensive) name = "ai_defensive";
        if (name.empty() && programType == NetProgramType::AI_Stealth) name = "ai_stealth";
        s->setSprite(name);
    }
    // Set apart from the sprite, so the number of copies appears even if the item has no icon
    // sprite.
    setText(count, "x" + std::to_string(copies));
}

} // namespace zq
