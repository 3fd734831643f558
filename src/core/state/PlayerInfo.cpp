/*
 * Keeps the state of the one logged-in player in file-level variables and static members, so code
 * anywhere in the process reads and writes the same values. Setters store first and then start
 * what depends on the value, such as the indicator refresh, notification replanning or dropping of
 * mission logs. Balances and the builder count also carry change counters: a request notes the
 * counter when sent, and its reply is taken only while that number still stands, otherwise fresh
 * figures are asked for. A purchase changes the local balances first, then sends its request, and
 * the reply settles the figures through the same check.
 */
#include "core/state/PlayerInfo.h"

#include <algorithm>
#include <cmath>

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_FillCurrencyButton.h"
#include "core/protocol/NetRequest.h"
#include "core/state/EconomyUtils.h"
#include "core/state/Rank.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/visuals/NetNodeVisualIndicatorType.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "programs/CompilationServerHandler.h"
#include "services/NotificationManager.h"
#include "shell/start/Globals.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "world/MissionManager.h"

namespace zq {

namespace {

std::string login_;
int playerId_Internal = -1;
int countryId_ = -1;
// Each shield timer is a pair, the seconds left and the clock reading when they were set. Nothing
// counts down; the time left is worked out at each read, so the two must be written together.
float remainingShieldTimeWhenUpdated = 0;
double timeWhenRemainingShieldTimeUpdated = 0;
float remainingShieldCooldownWhenUpdated = 0;
double timeWhenRemainingShieldCooldownUpdated = 0;
int currency_gold_internal = 0;
int currency_bitcoins_internal = 0;
int currency_credits_internal = 0;
int experience_internal = 0;
int reputation_internal = 0;
std::shared_ptr<Rank> rank_internal;
float rankPercentile_internal_ = 50;
int numNuilders_internal = 0;

// Below this a percentile is shown in tenths, and never below one tenth.
constexpr float percentileTenthsBelow = 1;
constexpr float lowestPercentile = 0.1f;
// A headquarters is set once both coordinates are at least this (an unset one is at -360).
constexpr float lowestLongitude = -181;
// Both bounds lie one degree below the lowest real coordinate, so every real place passes, (0, 0)
// and (-180, -90) included, while -360 fails.
constexpr float lowestLatitude = -91;

// In these two scenes the three currency getters return toolsBalance instead of the stored
// amounts.
bool inToolsScene() {
    SceneType t = SceneInfo::GetSceneType();
    return t == SceneType::MissionEditor_Administration || t == SceneType::Trailer;
}

// A value of 60 set at clock 100 gives 30 at clock 130 and 0, not -10, at clock 170.
float remaining(float value, double stamp) {
    double left = value - (Engine::realtimeSinceStartup() - stamp);
    return static_cast<float>(std::max(0.0, left));
}

} // namespace

const std::string& PlayerInfo::login() {
    return login_;
}
// The delimiters are replaced before storing, so login() can differ from the text passed in.
void PlayerInfo::setLogin(const std::string& value) {
    login_ = NetRequest::ReplaceSpecialDelims(value);
}

int PlayerInfo::playerId() {
    return playerId_Internal;
}
// The new id is stored before the mission logs are invalidated, so code reached from there already
// reads it. Setting the same id again keeps the logs.
void PlayerInfo::setPlayerId(int value) {
    bool changed = value != playerId_Internal;
    playerId_Internal = value;
    if (changed) MissionManager::InvalidateMissionLogs();
}

int PlayerInfo::countryId() {
    return countryId_;
}
// The language list is rebuilt only when the country changes; a repeated value leaves it as it
// stands.
void PlayerInfo::setCountryId(int value) {
    if (value == countryId_) return;
    countryId_ = value;
    languagesUsedInCountry.clear();
    for (const auto& [language, countries] : ML::languagesForCountries()) {
        // A negative entry means every country: for country 7, the lists {3, 7} and {-1} match and
        // {3} does not.
        bool spoken = std::any_of(countries.begin(), countries.end(), [&](int c) { return c == value || c < 0; });
        // Keeps each language in the list once, even if the table names it in several entries.
        if (spoken && std::find(languagesUsedInCountry.begin(), languagesUsedInCountry.end(), language) ==
                          languagesUsedInCountry.end())
            languagesUsedInCountry.push_back(language);
    }
}

float PlayerInfo::remainingShieldTime() {
    return remaining(remainingShieldTimeWhenUpdated, timeWhenRemainingShieldTimeUpdated);
}
// The notification plan is remade here because the end of the shield moves; setting the cooldown
// neither replans nor refreshes.
void PlayerInfo::setRemainingShieldTime(float seconds) {
    remainingShieldTimeWhenUpdated = seconds;
    timeWhenRemainingShieldTimeUpdated = Engine::realtimeSinceStartup();
    RefreshUI();
    NotificationManager::RequestNotificationsReplanning();
}
float PlayerInfo::remainingShieldCooldown() {
    return remaining(remainingShieldCooldownWhenUpdated, timeWhenRemainingShieldCooldownUpdated);
}
void PlayerInfo::setRemainingShieldCooldown(float seconds) {
    remainingShieldCooldownWhenUpdated = seconds;
    timeWhenRemainingShieldCooldownUpdated = Engine::realtimeSinceStartup();
}

// Writes the variables directly instead of through the setters, so no indicator refresh or
// notification replanning runs during the reset. A new field that holds player state needs its own
// line here, or it carries over into the next run.
void PlayerInfo::ResetRun() {
    loginAlreadyChanged = false;
    password.clear();
    sessionId.clear();
    cpState = -1;
    pushNotifTokens.clear();
    UnsetHQLocation();
    languagesUsedInCountry.clear();
    skinId = 0;
    librariesCapacity = 0;
    platformServiceLinked = alreadyFailedToLinkPlatformService = facebookLinked = false;
    currencyMax_gold = currencyMax_bitcoins = 0;
    coreLevelForMissionAvailabilityEvaluation = 1;
    maxReputation = 0;
    login_.clear();
    playerId_Internal = countryId_ = -1;
    remainingShieldTimeWhenUpdated = remainingShieldCooldownWhenUpdated = 0;
    timeWhenRemainingShieldTimeUpdated = timeWhenRemainingShieldCooldownUpdated = 0;
    currency_gold_internal = currency_bitcoins_internal = currency_credits_internal = 0;
    experience_internal = reputation_internal = 0;
    // With no rank stored, rank() falls back to the default one.
    rank_internal = nullptr;
    rankPercentile_internal_ = 50;
    numNuilders_internal = 0;
}

int PlayerInfo::currency_gold() {
    return inToolsScene() ? toolsBalance : currency_gold_internal;
}
// Stores the value as given; the storage limit is applied in AddCurrency, not here. The counter
// rises even when the value is unchanged, because a reply still on its way is outdated by any
// setting.
void PlayerInfo::setCurrency_gold(int value) {
    currency_gold_internal = value;
    ++balanceChanges_[CurrencyTypeMethods::IntValue(CurrencyType::Gold)];
    RefreshUI();
}
int PlayerInfo::currency_bitcoins() {
    return inToolsScene() ? toolsBalance : currency_bitcoins_internal;
}
void PlayerInfo::setCurrency_bitcoins(int value) {
    currency_bitcoins_internal = value;
    ++balanceChanges_[CurrencyTypeMethods::IntValue(CurrencyType::Bitcoins)];
    RefreshUI();
}
int PlayerInfo::currency_credits() {
    return inToolsScene() ? toolsBalance : currency_credits_internal;
}
void PlayerInfo::setCurrency_credits(int value) {
    currency_credits_internal = value;
    ++balanceChanges_[CurrencyTypeMethods::IntValue(CurrencyType::Credits)];
    RefreshUI();
}

int PlayerInfo::balanceChanges(CurrencyType currency) {
    return balanceChanges_.at(CurrencyTypeMethods::IntValue(currency));
}
// Suppose a request notes count 4 and a purchase then raises it to 5: the reply is refused and
// newer figures are requested. An accepted value goes through the setter and raises the count too,
// so of two replies that both noted 4 only the first is taken.
bool PlayerInfo::SetCurrencyFromServer(CurrencyType currency, int value, int changesWhenSent) {
    if (changesWhenSent == balanceChanges(currency)) {
        switch (currency) {
        case CurrencyType::Gold:
            setCurrency_gold(value);
            break;
        case CurrencyType::Bitcoins:
            setCurrency_bitcoins(value);
            break;
        case CurrencyType::Credits:
            setCurrency_credits(value);
            break;
        }
        return true;
    }
    if (currency == CurrencyType::Bitcoins)
        CompilationServerHandler::AskForTheBalance();
    else
        AskForThePlayerRecord();
    return false;
}

bool PlayerInfo::SetNumBuildersFromServer(int value, int changesWhenSent) {
    if (changesWhenSent == builderChanges_) {
        setNumBuilders(value);
        return true;
    }
    AskForThePlayerRecord();
    return false;
}

// Outside that scene nothing is sent, so after a refused reply the local figure simply stays.
void PlayerInfo::AskForThePlayerRecord() {
    // Only the player's own network loads the player's record; its buttons are the ones that change balances.
    if (SceneInfo::GetSceneType() != SceneType::Administration) return;
    // The counts are copied into the callback as the request goes out. Reading them inside the
    // callback would compare the current count with itself and accept every reply.
    NetRequest::NetRequest_getPlayerNet(
        playerId(),
        [gold = balanceChanges(CurrencyType::Gold), credits = balanceChanges(CurrencyType::Credits),
         builders = builderChanges_](const std::string& res, const NetRequestException* exc, const std::any&) {
            if (exc) {
                NetRequest::NetRelatedError();
                return;
            }
            int goldNow = 0, creditsNow = 0, buildersNow = 0;
            // All three figures are parsed before one is applied, so a malformed record changes
            // nothing.
            try {
                const DelimitedText record = NetAdministrationControls::PlayerRecordOf(res);
                goldNow = record.toInt(NetAdministrationControls::kRecordGold);
                creditsNow = record.toInt(NetAdministrationControls::kRecordCredits);
                buildersNow = record.toInt(NetAdministrationControls::kRecordBuilders);
            } catch (const ParseError&) {
                NetRequest::NetRelatedError();
                return;
            }
            // Each figure is checked against its own counter: gold spent in the meantime does not
            // stop credits or builders from being taken.
            SetCurrencyFromServer(CurrencyType::Gold, goldNow, gold);
            SetCurrencyFromServer(CurrencyType::Credits, creditsNow, credits);
            SetNumBuildersFromServer(buildersNow, builders);
        });
}

int PlayerInfo::experience() {
    return experience_internal;
}
void PlayerInfo::setExperience(int value) {
    experience_internal = value;
    RefreshUI();
}
int PlayerInfo::reputation() {
    return reputation_internal;
}
void PlayerInfo::setReputation(int value) {
    reputation_internal = value;
    RefreshUI();
}

std::shared_ptr<Rank> PlayerInfo::rank() {
    return rank_internal ? rank_internal : RankUtils::defaultRank();
}
void PlayerInfo::setRank(std::shared_ptr<Rank> value) {
    rank_internal = std::move(value);
}

float PlayerInfo::rankPercentile() {
    return rankPercentile_internal_;
}
// Examples: 2.5 becomes 2, 3.5 becomes 4, 0.26 becomes 0.3, and 0.04 is raised to 0.1.
void PlayerInfo::setRankPercentile(float value) {
    // Halves round to even, as the server's figures are shown.
    if (value >= percentileTenthsBelow)
        rankPercentile_internal_ = std::nearbyint(value);
    else
        rankPercentile_internal_ = std::max(std::nearbyint(value * 10.0f) / 10.0f, lowestPercentile);
}

int PlayerInfo::numBuilders() {
    return numNuilders_internal;
}
// The count is stored before the refreshes, so whatever they read is the new number. Nodes under
// construction are redrawn one by one, since RefreshUI covers only the player's indicators.
void PlayerInfo::setNumBuilders(int value) {
    numNuilders_internal = value;
    ++builderChanges_;
    RefreshUI();
    for (auto& n : NetNodeManager::allNodes)
        if (n && n->buildingInProgress) n->RefreshVisual(NetNodeVisualIndicatorType::BuildingInProgress);
}

// Does nothing outside the administration scenes, which lets the setters be called from any scene.
void PlayerInfo::RefreshUI() {
    if (SceneTypeMethods::IsAdministration(SceneInfo::GetSceneType()))
        NetAdministrationControls::RefreshPlayerInfoIndicators();
}

// Both coordinates must pass; one alone does not count as a set location.
bool PlayerInfo::HQLocationSet() {
    return hqLocation.x >= lowestLongitude && hqLocation.y >= lowestLatitude;
}

int PlayerInfo::GetCurrencyAmount(CurrencyType currency) {
    switch (currency) {
    case CurrencyType::Gold:
        return currency_gold();
    case CurrencyType::Bitcoins:
        return currency_bitcoins();
    case CurrencyType::Credits:
        return currency_credits();
    }
    return -1;
}

// Credits have no storage limit and report 0, so callers must not read that 0 as a full storage;
// -1 is left for a value outside the enum.
int PlayerInfo::GetMaxCurrencyAmount(CurrencyType currency) {
    switch (currency) {
    case CurrencyType::Gold:
        return currencyMax_gold;
    case CurrencyType::Bitcoins:
        return currencyMax_bitcoins;
    case CurrencyType::Credits:
        return 0;
    }
    return -1;
}

void PlayerInfo::AddCurrency(int amount, CurrencyType currency) {
    // With a limit of 100, 90 plus 5 gives 95 and 90 plus 30 gives 100. A balance already above
    // the limit, say 120, stays at 120 rather than being cut down. The sum is taken in 64 bits so
    // that it cannot overflow before the comparison.
    auto capped = [amount](int balance, int limit) {
        int64_t sum = int64_t(balance) + amount;
        return sum <= limit ? static_cast<int>(sum) : std::max(balance, limit);
    };
    switch (currency) {
    case CurrencyType::Credits:
        setCurrency_credits(currency_credits() + amount);
        return;
    case CurrencyType::Bitcoins:
        setCurrency_bitcoins(capped(currency_bitcoins(), currencyMax_bitcoins));
        return;
    case CurrencyType::Gold:
        setCurrency_gold(capped(currency_gold(), currencyMax_gold));
        return;
    }
}

// False means the balance was too small and nothing changed; an amount equal to the balance is
// accepted and leaves 0.
bool PlayerInfo::SubtractAvailableCurrency(int amount, CurrencyType currency) {
    switch (currency) {
    case CurrencyType::Credits:
        if (currency_credits() < amount) return false;
        setCurrency_credits(currency_credits() - amount);
        // The sound is skipped while audio is closed or Globals does not exist, so paying works
        // without either.
        if (Audio::isOpen() && Globals::instance()) Audio::play(Globals::subtractCurrencySound_credits(), 1.0f);
        return true;
    case CurrencyType::Bitcoins:
        if (currency_bitcoins() < amount) return false;
        setCurrency_bitcoins(currency_bitcoins() - amount);
        return true;
    case CurrencyType::Gold:
        if (currency_gold() < amount) return false;
        setCurrency_gold(currency_gold() - amount);
        return true;
    }
    return true;
}

// Gives the price of filling the storage: with 300 of 1000 stored, that of the missing 700.
// Callers must tell 0, already full, from -1, which means credits cannot be bought this way.
int PlayerInfo::GetAmountOfCreditsToBuyCurrency(CurrencyType currency) {
    if (currency == CurrencyType::Credits) return -1;
    int missing = GetMaxCurrencyAmount(currency) - GetCurrencyAmount(currency);
    if (missing <= 0) return 0;
    return EconomyUtils::CurrencyAmountToCredits(missing, currency);
}

int PlayerInfo::BuyCurrency(CurrencyType currency, int percentOfMaxStorage) {
    int balance = GetCurrencyAmount(currency);
    int limit = GetMaxCurrencyAmount(currency);
    if (limit - balance <= 0) return -1;
    // 64 bits: a large storage times a percentage overflows 32.
    int64_t share = int64_t(limit) * percentOfMaxStorage / 100;
    // The share is cut to the free space. For a limit of 1000 and 10 percent the share is 100: a
    // balance of 200 buys 100, a balance of 950 buys and pays for only 50.
    int amount = static_cast<int>(std::min<int64_t>(share, limit - balance));
    int price = EconomyUtils::CurrencyAmountToCredits(amount, currency);
    if (currency_credits() < price) {
        Ngui_Administration_FillCurrencyButton::Highlight(CurrencyTypeMethods::IntValue(CurrencyType::Credits));
        Ngui_NotEnoughCreditsDialog::Display(price);
        return price;
    }
    // Cannot fail, as the price was checked just above, and the amount fits the free space, so
    // AddCurrency does not cut it.
    SubtractAvailableCurrency(price, CurrencyType::Credits);
    AddCurrency(amount, currency);
    // Sent after both local changes so that the captured counts include them; counts noted earlier
    // would make the purchase's own reply look outdated. The request carries the percentage, not
    // the amount worked out here.
    NetRequest::NetRequest_buyCurrency(
        CurrencyTypeMethods::IntValue(currency), playerId(), percentOfMaxStorage,
        [credits = balanceChanges(CurrencyType::Credits), bought = balanceChanges(currency)](
            const std::string& res, const NetRequestException* exc, const std::any& misc) {
            ProcessNetResult_BuyCurrency(res, exc, misc, credits, bought);
        });
    return 0;
}

void PlayerInfo::ProcessNetResult_BuyCurrency(const std::string& res, const NetRequestException* exc,
                                              const std::any& misc, int creditsChangesWhenSent,
                                              int boughtChangesWhenSent) {
    if (exc) {
        NetRequest::NetRelatedError();
        return;
    }
    try {
        // Only the part before the first semicolon is read: in "250,1200;x" the credits are 250
        // and the bought currency stands at 1200.
        DelimitedText record(Delimited::splitViews(res, ';').front(), ',', "currency purchase reply");
        int credits = record.toInt(0);
        int bought = record.toInt(1);
        // The id of the bought currency travels with the request in misc, which must hold an int.
        // It is read before any balance is set.
        int currencyId = std::any_cast<int>(misc);
        SetCurrencyFromServer(CurrencyType::Credits, credits, creditsChangesWhenSent);
        if (currencyId == CurrencyTypeMethods::IntValue(CurrencyType::Gold) ||
            currencyId == CurrencyTypeMethods::IntValue(CurrencyType::Bitcoins))
            SetCurrencyFromServer(CurrencyTypeMethods::GetCurrencyType(currencyId), bought, boughtChangesWhenSent);
    } catch (const ParseError&) {
        // The balances shown are the optimistic ones; the start scene reloads the server's.
        NetRequest::NetRelatedError();
    }
}

void PlayerInfo::onCreate() {
    // Any trace of a player, be it a login, a password or an id, keeps the test account out. With
    // the default fields unchanged, the assignments leave the player as unknown as before.
    if (login().empty() && password.empty() && playerId() < 0) {
        setLogin(defaultLogin);
        password = defaultPassword;
        setPlayerId(defaultPlayerId);
    }
}

} // namespace zq
