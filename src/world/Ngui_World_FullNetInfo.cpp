/*
 * Fills the panel about a chosen target, either another player's net or a mission, and starts the
 * fight against it. For a player, ShowBeforeLoading puts up what is known at once and
 * SetInfo_UsersNet completes it from the details text; SetInfo_Mission does the whole job for a
 * mission. These methods share isMission, netId and the shield clock, from which
 * ShowShieldIfNeeded chooses between the connect button and the countdown. ConnectToNet reads the
 * same state and, if the player has a shield, has it removed before StartFight.
 */
#include "world/Ngui_World_FullNetInfo.h"

#include <cmath>

#include "core/state/EconomyUtils.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "core/state/ShieldInfo.h"
#include "core/util/DelimitedText.h"
#include "fight/NetFightControls.h"
#include "network/tables/NetNodeSettings.h"
#include "network/tables/NetNodeType.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "shell/start/ServerDateTime.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/CountryFlags.h"
#include "world/Globe_Country.h"
#include "world/Mission.h"
#include "world/NetWorldControls.h"

namespace zq {

namespace {

// Fields of the info section of a target details text.
constexpr size_t idField = 0, nameField = 1, goldField = 2, bitcoinsField = 3, expField = 5, reputationField = 9,
                 countryField = 13;
// Fields of a node record.
constexpr size_t nodeTypeField = 2, nodeLevelField = 3, nodeAgeField = 4;
constexpr float secondsPerHour = 3600;

// The production of one Farm or Mine record, or nothing.
std::optional<std::pair<bool, float>> produced(const std::string& record) {
    // The result pairs true for a Farm, or false for a BitcoinMine, with the amount made.
    const DelimitedText f(record, ',', "target node");
    const int type = f.intOr(nodeTypeField, -1);
    const bool farm = type == NetNodeTypeUtils::GetNetNodeTypeId(NetNodeType::Farm);
    if (!farm && type != NetNodeTypeUtils::GetNetNodeTypeId(NetNodeType::BitcoinMine)) return std::nullopt;
    const float age = f.floatOr(nodeAgeField, -1);
    // A missing age reads as -1, so such a record adds nothing.
    if (age < 0) return std::nullopt;
    // The cast gives both branches a common type, so that the reference binds to the table itself.
    const auto& props = farm ? static_cast<NetNodeSettings::NetNodeProps_Production&>(NetNodeSettings::nodeProps_Farm())
                             : NetNodeSettings::nodeProps_BitcoinMine();
    const int level = f.intOr(nodeLevelField, 0);
    // A level outside the node table adds nothing.
    if (level < 1 || static_cast<size_t>(level) > props.productionPerHour.size() ||
        static_cast<size_t>(level) > props.capacity.size())
        return std::nullopt;
    // The age is in seconds and the rate per hour, with level 1 at index 0. At 100 per hour, an
    // age of 7200 gives 100 / 3600 * 7200 = 200; a capacity of 150 would cut that to 150.
    const float amount = static_cast<float>(props.productionPerHour[level - 1]) / secondsPerHour * age;
    return std::pair{farm, std::min(amount, static_cast<float>(props.capacity[level - 1]))};
}

std::string spaces(int n) {
    return std::string(static_cast<size_t>(n), ' ');
}

} // namespace

// Worked out at each call from the last known value, so nothing has to count down. A value of 90
// set at second 10 reads 60 at second 40 and 0 from second 100 on. The subtraction is done in
// double, so that a long run does not blur it.
float Ngui_World_FullNetInfo::remainingShieldTime() const {
    const double elapsed = Engine::realtimeSinceStartup() - timeWhenRemainingShieldTimeUpdated;
    return std::max(0.f, remainingShieldTimeWhenUpdated - static_cast<float>(elapsed));
}

// The two fields are a pair: changing one without the other would shift the countdown.
void Ngui_World_FullNetInfo::setRemainingShieldTime(float seconds) {
    remainingShieldTimeWhenUpdated = seconds;
    timeWhenRemainingShieldTimeUpdated = Engine::realtimeSinceStartup();
}

void Ngui_World_FullNetInfo::start() {
    Ref<Ngui_World_FullNetInfo> self(this);
    if (connectButton)
        connectButton->SetOnClickDelegate([self] {
            if (self) self->ConnectToNet();
        });
    if (declineMissionButton)
        declineMissionButton->SetOnClickDelegate([self] {
            if (self) self->DeclineMission();
        });
}

// Shows the panel while the details are still being fetched, with dashes for the loot. The shield
// time has to be given here, because SetInfo_UsersNet does not set it and goes on using this
// value.
void Ngui_World_FullNetInfo::ShowBeforeLoading(int id, int level, const std::string& name, int countryId,
                                               float remainingShield) {
    isMission = false;
    mission.reset();
    if (declineMissionButton) declineMissionButton->object().setActive(false);
    netName = name;
    netId = id;
    setRemainingShieldTime(remainingShield);
    if (levelAndNameLabel) levelAndNameLabel->setText("[" + std::to_string(level) + "] " + name);
    ShowCountry(countryId);
    if (usersReputationLabel) usersReputationLabel->setText(ML::Text("targetInfo_fetchingInfo"));
    if (availableGoldLabel) availableGoldLabel->setText("{$} ---");
    if (availableBitcoinsLabel) availableBitcoinsLabel->setText("{BC} ---");
    if (UserGO) UserGO->setActive(true);
    if (MissionGO) MissionGO->setActive(false);
    ShowShieldIfNeeded();
}

// Returns gold first, then bitcoins, both unrounded. The first section holds the amounts in store;
// the second, if present, lists nodes whose production is added. The share is applied to the sum:
// 1000 in store plus 200 produced, at a share of 0.5, would give 600.
std::pair<float, float> Ngui_World_FullNetInfo::EstimatedLoot(const std::string& details) {
    const std::vector<std::string> sections = Delimited::split(details, '@');
    const DelimitedText info(sections[0], ',', "target details");
    float gold = info.floatOr(goldField, 0), bcoins = info.floatOr(bitcoinsField, 0);
    if (sections.size() > 1)
        for (const std::string& record : Delimited::split(sections[1], ';')) {
            if (record.size() <= 2) continue;
            // Farms add to the gold, mines to the bitcoins.
            if (auto p = produced(record)) (p->first ? gold : bcoins) += p->second;
        }
    const float share = NetFightControls::inFightStorageCapacityMultiplier;
    return {gold * share, bcoins * share};
}

int Ngui_World_FullNetInfo::RoundLoot(float amount) {
    // In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(amount));
}

// Clears the mission state first, since the same panel may have shown a mission before and
// ConnectToNet goes by isMission.
void Ngui_World_FullNetInfo::SetInfo_UsersNet(const std::string& details) {
    isMission = false;
    mission.reset();
    if (declineMissionButton) declineMissionButton->object().setActive(false);
    const DelimitedText info(Delimited::split(details, '@').front(), ',', "target details");
    netId = info.intOr(idField, -1);
    netName = NetRequest::ReplaceSpecialDelims(info.textOr(nameField, ""));
    const int level = PlayerLevelSystem::GetLevelFromExp(info.intOr(expField, 0));
    if (levelAndNameLabel) levelAndNameLabel->setText("[" + std::to_string(level) + "] " + netName);
    ShowCountry(info.intOr(countryField, -1));
    const int r = info.intOr(reputationField, 0);
    // Both limits are rounded up, so a possible gain of 3.2 is shown as +4.
    const int gain =
        static_cast<int>(std::ceil(EconomyUtils::maxPossibleReputationToGainInFight(PlayerInfo::reputation(), r)));
    const int loss =
        static_cast<int>(std::ceil(EconomyUtils::maxPossibleReputationToLooseInFight(PlayerInfo::reputation(), r)));
    if (usersReputationLabel)
        usersReputationLabel->setText(ML::ToString(r) + spaces(10) + ML::Text("targetInfo_potentialWinRep") + ": +" +
                                      std::to_string(gain) + spaces(5) + ML::Text("targetInfo_potentialLossRep") +
                                      ": -" + std::to_string(loss));
    const auto [gold, bcoins] = EstimatedLoot(details);
    if (availableGoldLabel) availableGoldLabel->setText("{$} " + ML::ToString(RoundLoot(gold)));
    if (availableBitcoinsLabel) availableBitcoinsLabel->setText("{BC} " + ML::ToString(RoundLoot(bcoins)));
    if (UserGO) UserGO->setActive(true);
    if (MissionGO) MissionGO->setActive(false);
    ShowShieldIfNeeded();
}

// Needs a mission that is not null. From here on netId holds a mission id rather than a player id,
// and isMission tells the two apart.
void Ngui_World_FullNetInfo::SetInfo_Mission(const std::shared_ptr<Mission>& m) {
    mission = m;
    isMission = true;
    if (declineMissionButton) declineMissionButton->object().setActive(true);
    netId = m->missionId;
    netName = m->missionName();
    if (levelAndNameLabel) levelAndNameLabel->setText(m->missionName());
    ShowCountry(m->countryId);
    if (availableGoldLabel) availableGoldLabel->setText("{$} " + ML::ToString(m->rewardCurrency0));
    if (availableBitcoinsLabel) availableBitcoinsLabel->setText("{BC} " + ML::ToString(m->rewardCurrency1));
    std::string date;
    // Looks up the date stored with the offer. If the id is listed more than once, the last record
    // decides; with no date found, the present local time is used.
    for (const std::string& record : Delimited::split(Persistence::GetLastAvailableMissionIds(), ';')) {
        if (record.empty()) continue;
        const DelimitedText f(record, ',', "offered mission");
        if (f.intOr(0, -1) == m->missionId) date = f.textOr(1, "");
    }
    if (date.empty()) date = ServerDateTime::Format(ServerDateTime::LocalNow());
    if (missionDescription) missionDescription->setText(date + " - " + m->characterName() + "\n" + m->message());
    if (UserGO) UserGO->setActive(false);
    if (MissionGO) MissionGO->setActive(true);
    ShowShieldIfNeeded();
}

void Ngui_World_FullNetInfo::ShowCountry(int countryId) {
    if (countryNameLabel) countryNameLabel->setText(Globe_Country::GetCountryName(countryId));
    if (!countryFlag) return;
    const std::string flag = CountryFlags::SpriteName(countryId);
    // A country without a flag sprite hides the flag, so the one from the previous target does not
    // stay.
    countryFlag->setShown(!flag.empty());
    if (!flag.empty()) countryFlag->setSprite(flag);
}

void Ngui_World_FullNetInfo::ShowShieldIfNeeded() {
    // A mission counts as open even if the shield clock still runs from a player shown earlier.
    const bool open = isMission || remainingShieldTime() <= 0;
    if (connectButton) connectButton->object().setActive(open);
    if (shieldProtection) shieldProtection->setActive(!open);
    if (open) return;
    // Fills lastUsedVals for the new countdown; frame compares against these values, so they must
    // be set before it takes over.
    ML::CalculateRemainingTimeArray(remainingShieldTime(), lastUsedVals);
    if (shieldTimeLabel) shieldTimeLabel->setText(ML::RemainingTimeArrayToString(&lastUsedVals));
}

void Ngui_World_FullNetInfo::frame() {
    // Nothing to do unless a countdown is on show.
    if (!shieldProtection || !shieldTimeLabel || !shieldProtection->activeSelf()) return;
    if (remainingShieldTime() <= 0) {
        // Brings back the connect button and hides the countdown, so the check above ends the
        // following frames early.
        ShowShieldIfNeeded();
        return;
    }
    // The label is written again just when the update reports a change, not on each frame.
    if (ML::UpdateRemainingTimeArray(remainingShieldTime(), lastUsedVals))
        shieldTimeLabel->setText(ML::RemainingTimeArrayToString(&lastUsedVals));
}

// Two shields matter here. The target's own shield stops the call, except for a mission; the
// player's shield must first be given up, which takes a confirmation and a server request before
// the fight can start.
void Ngui_World_FullNetInfo::ConnectToNet() {
    if (!isMission && remainingShieldTime() > 0) return;
    // The target as it is now: the panel may show another by the time a shield removal is confirmed.
    const bool missionFight = isMission;
    const int target = netId;
    if (PlayerInfo::remainingShieldTime() <= 0) {
        StartFight(missionFight, target);
        return;
    }
    Ref<Ngui_World_FullNetInfo> self(this);
    Ngui_GenericYesNoDialog::Display(
        ShieldInfo::removeShieldDialogTitle(), ShieldInfo::removeShieldDialogText(),
        [self, missionFight, target] {
            NetRequest::NetRequest_removeShield(
                PlayerInfo::playerId(),
                [self, missionFight, target](const std::string& res, const NetRequestException* exc, const std::any&) {
                    if (!self) return;
                    // Passes the target saved at the click in place of the request's own extra
                    // value.
                    self->ProcessNetResult_RemoveShieldAndConnect(res, exc, std::pair{missionFight, target});
                });
        },
        nullptr);
}

void Ngui_World_FullNetInfo::ProcessNetResult_RemoveShieldAndConnect(const std::string&, const NetRequestException* exc,
                                                                     const std::any& misc) {
    // On a failure the player's shield clock stays as it was and no fight starts.
    if (exc) {
        NetRequest::NetRelatedError();
        return;
    }
    // The server has taken the shield away; so does the player's own clock.
    PlayerInfo::setRemainingShieldTime(0);
    // The cast needs exactly this pair type and throws for another, so it must match what
    // ConnectToNet packs.
    const auto [missionFight, target] = std::any_cast<std::pair<bool, int>>(misc);
    StartFight(missionFight, target);
}

// The id is a mission's or a player's, according to the mode chosen with it.
void Ngui_World_FullNetInfo::StartFight(bool missionFight, int targetId) {
    NetFightControls::LoadFight(
        missionFight ? NetFightControls::FightMode::Mission : NetFightControls::FightMode::Fight, targetId);
}

void Ngui_World_FullNetInfo::DeclineMission() {
    // Does nothing while a player's net is shown, since both ways of showing one drop the mission.
    if (isMission && mission) NetWorldControls::DeclineMission(mission);
}

} // namespace zq
