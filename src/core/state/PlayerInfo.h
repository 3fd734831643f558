#pragma once
// The one logged-in player: identity and session, country and headquarters, currencies with the storage limits
// of gold and B-coins, experience, reputation, rank, builders and shield timers. Filled from server replies and
// changed optimistically by the game's own actions; every currency change goes through AddCurrency or
// SubtractAvailableCurrency. As a component it only fills in the build's test account.
#include <any>
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/NetRequestException.h"
#include "core/state/CurrencyType.h"
#include "platform/scene/Component.h"

namespace zq {

class Rank;

class PlayerInfo : public Component {
public:
    // The build's test account: empty by default, so nobody is logged in by it.
    std::string defaultLogin;
    std::string defaultPassword;
    int defaultPlayerId = -1;

    static inline bool loginAlreadyChanged = false;
    // The password of the current login, in memory only.
    static inline std::string password;
    static inline std::string sessionId;
    static inline int cpState = -1;
    static inline std::vector<std::string> pushNotifTokens;
    // Longitude x, latitude y, in degrees; (-360, -360) is unset.
    static inline glm::vec2 hqLocation{-360, -360};
    static inline std::vector<std::string> languagesUsedInCountry;
    static inline int skinId = 0;
    static inline int librariesCapacity = 0;
    static inline bool platformServiceLinked = false;
    static inline bool alreadyFailedToLinkPlatformService = false;
    static inline bool facebookLinked = false;
    static inline int currencyMax_gold = 0;
    static inline int currencyMax_bitcoins = 0;
    static inline int coreLevelForMissionAvailabilityEvaluation = 1;
    static inline int maxReputation = 0;

    // What every balance reads in the scenes of the makers' tools.
    static constexpr int toolsBalance = 0x3FFFFFFF;

    static const std::string& login();
    static void setLogin(const std::string& value);
    static int playerId();
    static void setPlayerId(int value);
    static int countryId();
    static void setCountryId(int value);
    static float remainingShieldTime();
    static void setRemainingShieldTime(float seconds);
    static float remainingShieldCooldown();
    static void setRemainingShieldCooldown(float seconds);
    // The next run of the game starts knowing no player, as a new process does: the login, session, purse and
    // the shield's timers (which count on the clock of one run) are forgotten.
    static void ResetRun();
    static int currency_gold();
    static void setCurrency_gold(int value);
    static int currency_bitcoins();
    static void setCurrency_bitcoins(int value);
    // Replies come back in any order, not always the one in which the server answered them, so a balance a reply
    // carries may be older than a change made or answered since its request went out. Every setting of a balance
    // counts here, per currency; a request notes the count when it goes out.
    static int balanceChanges(CurrencyType currency);
    // Takes the server's balance of `currency` from the reply of a request sent at `changesWhenSent`. When the
    // balance changed since, the reply may predate that change: the balance stays and the server is asked for it
    // again (B-coins by the next compile-queue sync, gold and credits by the administration load). False then.
    static bool SetCurrencyFromServer(CurrencyType currency, int value, int changesWhenSent);
    static int currency_credits();
    static void setCurrency_credits(int value);
    static int experience();
    static void setExperience(int value);
    static int reputation();
    static void setReputation(int value);
    static std::shared_ptr<Rank> rank();
    static void setRank(std::shared_ptr<Rank> value);
    static float rankPercentile();
    static void setRankPercentile(float value);
    static int numBuilders();
    static void setNumBuilders(int value);
    // The builder count is counted and taken from replies as a balance is: every setting counts here, and
    // SetNumBuildersFromServer takes a reply's count only when nothing set it since `changesWhenSent`, else asks
    // the administration load again. False then.
    static int builderChanges() { return builderChanges_; }
    static bool SetNumBuildersFromServer(int value, int changesWhenSent);
    // More builders than this are all there are.
    static constexpr int maxBuildersWithoutAll = 4;
    static bool allBuildersPurchased() { return numBuilders() > maxBuildersWithoutAll; }

    static void RefreshUI();
    static bool HQLocationSet();
    static void UnsetHQLocation() { hqLocation = {-360, -360}; }
    static int GetCurrencyAmount(CurrencyType currency);
    static int GetCurrencyAmount(int currencyId) {
        return GetCurrencyAmount(CurrencyTypeMethods::GetCurrencyType(currencyId));
    }
    static int GetMaxCurrencyAmount(CurrencyType currency);
    static int GetMaxCurrencyAmount(int currencyId) {
        return GetMaxCurrencyAmount(CurrencyTypeMethods::GetCurrencyType(currencyId));
    }
    static void AddCurrency(int amount, CurrencyType currency);
    static void AddCurrency(int amount, int currencyId) {
        AddCurrency(amount, CurrencyTypeMethods::GetCurrencyType(currencyId));
    }
    static bool SubtractAvailableCurrency(int amount, CurrencyType currency);
    static bool SubtractAvailableCurrency(int amount, int currencyId) {
        return SubtractAvailableCurrency(amount, CurrencyTypeMethods::GetCurrencyType(currencyId));
    }
    // The storage limits from the network of the current scene: the Core's capacity at its level plus every
    // finished Database (gold) or B-coin Mixer (B-coins) at its level.
    static void RefreshMaxGoldStorage();
    static void RefreshMaxBitcoinsStorage();
    static int GetAmountOfCreditsToBuyCurrency(CurrencyType currency);
    // 0 when bought, -1 when the storage is full, else the price the player cannot pay.
    static int BuyCurrency(CurrencyType currency, int percentOfMaxStorage);
    // `creditsChangesWhenSent`, `boughtChangesWhenSent`: the counts of changes of the credits and of the bought
    // currency when the purchase went out.
    static void ProcessNetResult_BuyCurrency(const std::string& res, const NetRequestException* exc,
                                             const std::any& misc, int creditsChangesWhenSent,
                                             int boughtChangesWhenSent);

protected:
    void onCreate() override;

private:
    // Asks the administration load for the gold, credits and builders, and takes them as a reply of that moment.
    static void AskForThePlayerRecord();
    static inline std::array<int, 3> balanceChanges_{};
    static inline int builderChanges_ = 0;
};

} // namespace zq
