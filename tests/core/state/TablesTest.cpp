/*
 * Checks how saved table text turns into game rules (levels, builder prices, ranks, shields), and
 * then prices, reputation, player balances and the maintenance countdown. A table test saves a
 * text through Persistence, calls ForceReinit where the class offers it so that the parsed table
 * is read again, and then asks the static lookups. Much of the state is static and shared, so the
 * order of statements within a test matters. Server answers are played by hand with reply, and
 * pump moves frames and time on.
 */
#include <gtest/gtest.h>

#include "core/state/BuildersPrices.h"
#include "core/state/EconomyUtils.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "core/state/Rank.h"
#include "core/state/ServerMaintenanceInfo.h"
#include "core/state/ShieldInfo.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "shell/start/SceneInfo.h"
#include "shell/ui/GenericDialogs.h"
#include "support/CoreFixture.h"
#include "support/ExpectedErrors.h"

namespace zq {
namespace {

class TablesTest : public test::CoreFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, since enterScene works on what it prepares.
        CoreFixture::SetUp();
        // Starting in a known scene lets the missing-table test see the later move to Splash as a
        // change.
        enterScene(SceneType::Administration);
    }
};

// In a record the first field is the level, the third its least experience and the fourth its
// search price. Experience 499 is still level 1 and 500 is already level 2, so the minimum is
// inclusive.
TEST_F(TablesTest, LevelTable) {
    Persistence::SaveLevelSystemTable("1,a,0,100;2,b,500,200;3,c,1500,400;");
    PlayerLevelSystem::ForceReinit();
    EXPECT_EQ(PlayerLevelSystem::GetLevelFromExp(0), 1);
    EXPECT_EQ(PlayerLevelSystem::GetLevelFromExp(499), 1);
    EXPECT_EQ(PlayerLevelSystem::GetLevelFromExp(500), 2);
    EXPECT_EQ(PlayerLevelSystem::GetLevelFromExp(99999), 3);
    // Halfway through level 2: (1000 - 500) / (1500 - 500) = 0.5. The last level has no next
    // minimum to measure against, so 1500 gives 0.
    EXPECT_FLOAT_EQ(PlayerLevelSystem::GetLevelProgressFromExp(1000), 0.5f);
    EXPECT_FLOAT_EQ(PlayerLevelSystem::GetLevelProgressFromExp(1500), 0.0f);
    // 600 is level 2, whose record names 200. On the last level the price is the prohibitive
    // 9'999'999 and not the 400 of its record.
    EXPECT_EQ(PlayerLevelSystem::GetNewTargetsSearchPrice(600), 200);
    EXPECT_EQ(PlayerLevelSystem::GetNewTargetsSearchPrice(1500), 9'999'999);
    // Below the first minimum the level is 0, and nothing indexes before the table.
    Persistence::SaveLevelSystemTable("1,a,10,100;2,b,500,200");
    PlayerLevelSystem::ForceReinit();
    EXPECT_EQ(PlayerLevelSystem::GetLevelFromExp(5), 0);
    EXPECT_FLOAT_EQ(PlayerLevelSystem::GetLevelProgressFromExp(5), 0.0f);
    EXPECT_EQ(PlayerLevelSystem::GetNewTargetsSearchPrice(5), 9'999'999);
}

// Parsing stops at the bad minimum "x" and keeps what came before it. The third record is well
// formed but is not reached, otherwise 5000 would give level 3.
TEST_F(TablesTest, AMalformedLevelRecordEndsTheTable) {
    Persistence::SaveLevelSystemTable("1,a,0,100;2,b,x,200;3,c,1500,400");
    PlayerLevelSystem::ForceReinit();
    EXPECT_EQ(PlayerLevelSystem::GetLevelFromExp(5000), 1);
}

TEST_F(TablesTest, AMissingTableReturnsToTheStartSceneAndIsFetchedAgain) {
    // A valid saved number is needed beforehand, so that the -1 read below proves the lookup has
    // reset it.
    Persistence::SetOtherTablesSavedVersion(4);
    // One field makes no level record, which leaves the table without entries.
    Persistence::SaveLevelSystemTable("12");
    PlayerLevelSystem::ForceReinit();
    // An absent table answers -1, which callers can tell from the 0 for experience below the first
    // minimum.
    EXPECT_EQ(PlayerLevelSystem::GetLevelFromExp(10), -1);
    EXPECT_EQ(PlayerLevelSystem::GetNewTargetsSearchPrice(10), 9'999'999);
    EXPECT_EQ(Persistence::GetOtherTablesVersion(), -1);
    // The lookup only asks for the scene change; it has taken place after this pump.
    pump();
    EXPECT_EQ(SceneInfo::GetSceneType(), SceneType::Splash);
}

TEST_F(TablesTest, BuilderPrices) {
    // Builder 3 is left out on purpose: a gap below the highest number costs 0, while numbers
    // outside 1 to 4 give -1.
    Persistence::SaveBuildersPriceTable("1,10;2,20;4,50;");
    BuildersPrices::ForceReinit();
    EXPECT_EQ(BuildersPrices::maxBuilders(), 4);
    EXPECT_EQ(BuildersPrices::GetPriceForBuilder(3), 0);
    EXPECT_EQ(BuildersPrices::GetPriceForBuilder(4), 50);
    EXPECT_EQ(BuildersPrices::GetPriceForBuilder(5), -1);
    EXPECT_EQ(BuildersPrices::GetPriceForBuilder(0), -1);
    // The first record of a builder wins, so 1 costs 10 and not 99. The records for 0 and "x" add
    // nothing, which keeps the maximum at 1.
    Persistence::SaveBuildersPriceTable("1,10;1,99;0,5;x,7");
    BuildersPrices::ForceReinit();
    EXPECT_EQ(BuildersPrices::GetPriceForBuilder(1), 10);
    EXPECT_EQ(BuildersPrices::maxBuilders(), 1);
}

TEST_F(TablesTest, Ranks) {
    // Records may come in any order, and the empty one and "x" are skipped. Rank 1 becomes the
    // default although rank 2 is named first.
    Persistence::SaveRanksTable("2,100,50,10,1;1,0,0,5,0;3,300,250,20,2;;x");
    RankUtils::ForceReinit();
    ASSERT_TRUE(RankUtils::defaultRank());
    EXPECT_EQ(RankUtils::defaultRank()->id, 1);
    // The threshold for promotion is the second field of the rank one id higher: rank 1 takes 100
    // from rank 2, and rank 2 takes 300 from rank 3. The top rank gets the largest int, so it is
    // not promoted further.
    EXPECT_EQ(RankUtils::GetRank(1)->promoteToNextRankRep, 100);
    EXPECT_EQ(RankUtils::GetRank(2)->promoteToNextRankRep, 300);
    EXPECT_EQ(RankUtils::GetRank(3)->promoteToNextRankRep, std::numeric_limits<int>::max());
    EXPECT_EQ(RankUtils::GetRank(4), nullptr);
    EXPECT_EQ(RankUtils::GetRank(0), nullptr);
    EXPECT_EQ(PlayerInfo::rank(), RankUtils::defaultRank());
    EXPECT_EQ(RankUtils::GetRank(3)->GetLocalizedRankName(), "Packet Pusher");
    Rank r;
    r.id = 7;
    // The id is padded to two digits. Id 12 has no sprite, and callers must handle the empty
    // optional.
    EXPECT_EQ(r.GetSpriteName(), "Rank_07");
    r.id = 12;
    EXPECT_EQ(r.GetSpriteName(), std::nullopt);
    // With id 2 absent, rank 1 does not take its threshold from rank 3: the successor has to be
    // exactly one id higher.
    Persistence::SaveRanksTable("1,0,0,5,0;3,300,250,20,2");
    RankUtils::ForceReinit();
    EXPECT_EQ(RankUtils::GetRank(2), nullptr);
    EXPECT_EQ(RankUtils::GetRank(1)->promoteToNextRankRep, std::numeric_limits<int>::max());
    // An id named twice takes its later record, also as the default rank and as the threshold of the rank below.
    Persistence::SaveRanksTable("1,0,0,5,0;2,100,50,10,1;1,0,0,7,0;2,150,60,12,1");
    RankUtils::ForceReinit();
    EXPECT_EQ(RankUtils::GetRank(1)->bonusMoney, 7);
    EXPECT_EQ(RankUtils::GetRank(2)->bonusMoney, 12);
    EXPECT_EQ(RankUtils::defaultRank(), RankUtils::GetRank(1));
    EXPECT_EQ(RankUtils::GetRank(1)->promoteToNextRankRep, 150);
}

TEST_F(TablesTest, ShieldsAreParsedOnceAndUnknownTypesSkipped) {
    // Of the five records the empty one and type 9 are dropped, which leaves three, in the order
    // of the text.
    Persistence::SaveShieldTypes("1,24,48,100;;2,48,96,180;9,1,1,1;3,168,336,600");
    const auto* shields = ShieldInfo::GetShields();
    ASSERT_TRUE(shields);
    ASSERT_EQ(shields->size(), 3u);
    EXPECT_EQ((*shields)[2]->name(), "7-day shield");
    EXPECT_EQ((*shields)[1]->spriteName(), "Shield_02");
    // Saving again leaves the parsed list as it is, so the pointers in shields stay usable for the
    // rest of the test.
    Persistence::SaveShieldTypes("1,1,1,1");
    EXPECT_EQ(ShieldInfo::GetShields()->size(), 3u); // until the next run
    // With no shield running, the cooldown alone decides the result: 10 seconds block the
    // purchase, and 10.5 seconds later it is open.
    PlayerInfo::setRemainingShieldTime(0);
    PlayerInfo::setRemainingShieldCooldown(10);
    EXPECT_FALSE((*shields)[0]->Purchasable());
    pump(10.5);
    EXPECT_TRUE((*shields)[0]->Purchasable());
}

// The functions here depend on their arguments alone, so no fixture is needed.
TEST(EconomyUtils, PricesAndReputationAtStake) {
    using namespace EconomyUtils;
    struct Wait {
        float seconds;
        int credits;
    };
    // Naming the type of the first element lets the compiler deduce the list. Zero and negative
    // waits still cost 1 credit. Long waits get cheaper per second: seven days at the one-day
    // price would be 1750, but cost 1162.
    for (Wait w : {Wait{0, 1},
                   {1, 1},
                   {60, 1},
                   {300, 2},
                   {600, 4},
                   {3600, 20},
                   {7200, 35},
                   {86400, 250},
                   {604800, 1162},
                   {-10, 1}})
        EXPECT_EQ(RemainingTimeToCredits(w.seconds), w.credits) << w.seconds;
    struct Amount {
        int amount;
        CurrencyType currency;
        int credits;
    };
    // Nothing costs nothing, and credits are not bought with credits, so both give 0. Any other
    // amount here costs at least 1, and larger amounts are cheaper per unit: 1000 gold costs 3,
    // ten times as much costs 15.
    for (Amount a : {Amount{0, CurrencyType::Gold, 0},
                     {500, CurrencyType::Credits, 0},
                     {1, CurrencyType::Gold, 1},
                     {200, CurrencyType::Gold, 1},
                     {500, CurrencyType::Gold, 1},
                     {1000, CurrencyType::Gold, 3},
                     {10000, CurrencyType::Gold, 15},
                     {100, CurrencyType::Bitcoins, 6},
                     {1000, CurrencyType::Bitcoins, 34}})
        EXPECT_EQ(CurrencyAmountToCredits(a.amount, a.currency), a.credits) << a.amount;
    // Equal sides share the range evenly: half of 32 for a gain and half of 16 for a loss.
    // Swapping unequal sides gives parts of the same totals: 24.593 + 7.407 = 32 and 3.704 +
    // 12.296 = 16.
    EXPECT_FLOAT_EQ(maxPossibleReputationToGainInFight(100, 100), 16);
    EXPECT_FLOAT_EQ(maxPossibleReputationToLooseInFight(100, 100), 8);
    EXPECT_NEAR(maxPossibleReputationToGainInFight(0, 200), 24.593f, 1e-3);
    EXPECT_NEAR(maxPossibleReputationToLooseInFight(0, 200), 3.704f, 1e-3);
    EXPECT_NEAR(maxPossibleReputationToGainInFight(200, 0), 7.407f, 1e-3);
    EXPECT_NEAR(maxPossibleReputationToLooseInFight(200, 0), 12.296f, 1e-3);
    // The gains above fit 32 / (1 + e^(0.006 * (first - second))), which would be about 1.5 here;
    // the result is held at 3.
    EXPECT_FLOAT_EQ(maxPossibleReputationToGainInFight(500, 0), 3);
    EXPECT_NEAR(maxPossibleReputationToLooseInFight(1000, 0), 15.960f, 1e-3);
}

class PlayerInfoTest : public test::CoreFixture {};

// AddCurrency stops at the storage maximum, 900 + 300 giving 1000. A balance already above it,
// such as 1200, is neither raised nor cut down.
TEST_F(PlayerInfoTest, CurrencyLimitsAndPayments) {
    enterScene(SceneType::Administration);
    PlayerInfo::currencyMax_gold = 1000;
    PlayerInfo::setCurrency_gold(900);
    PlayerInfo::AddCurrency(300, CurrencyType::Gold);
    EXPECT_EQ(PlayerInfo::currency_gold(), 1000);
    PlayerInfo::setCurrency_gold(1200);
    PlayerInfo::AddCurrency(50, CurrencyType::Gold);
    EXPECT_EQ(PlayerInfo::currency_gold(), 1200);
    PlayerInfo::setCurrency_credits(10);
    PlayerInfo::AddCurrency(1'000'000, CurrencyType::Credits);
    EXPECT_EQ(PlayerInfo::currency_credits(), 1'000'010);
    PlayerInfo::setCurrency_credits(9);
    // A payment is all or nothing: 9 credits do not cover 10, while exactly 10 do and leave 0. The
    // overload with a number takes 2 as credits.
    EXPECT_FALSE(PlayerInfo::SubtractAvailableCurrency(10, CurrencyType::Credits));
    PlayerInfo::setCurrency_credits(10);
    EXPECT_TRUE(PlayerInfo::SubtractAvailableCurrency(10, 2));
    EXPECT_EQ(PlayerInfo::currency_credits(), 0);
    EXPECT_EQ(PlayerInfo::GetCurrencyAmount(7), -1);
    EXPECT_TRUE(PlayerInfo::SubtractAvailableCurrency(10, 7));
}

TEST_F(PlayerInfoTest, BuyingCurrencyIsOptimisticThenTakesTheServersBalances) {
    enterScene(SceneType::Administration);
    PlayerInfo::setPlayerId(12);
    PlayerInfo::currencyMax_gold = 1000;
    PlayerInfo::setCurrency_gold(1000);
    // Full storage gives -1, before credits are looked at and without a request.
    EXPECT_EQ(PlayerInfo::BuyCurrency(CurrencyType::Gold, 50), -1);
    EXPECT_EQ(sentCount(), 0u);
    PlayerInfo::setCurrency_gold(800);
    PlayerInfo::setCurrency_credits(0);
    EXPECT_EQ(PlayerInfo::BuyCurrency(CurrencyType::Gold, 50), 1); // the 200 missing (not 500) cost 1 credit
    auto* dialog = dynamic_cast<Ngui_NotEnoughCreditsDialog*>(NguiWindowManager::activeDialog());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->text, "You need 1 credits for that. Get more in the Black Market?");
    EXPECT_EQ(sentCount(), 0u);
    PlayerInfo::setCurrency_credits(1);
    // Both balances change before the server has answered; the reply then replaces them.
    EXPECT_EQ(PlayerInfo::BuyCurrency(CurrencyType::Gold, 50), 0);
    EXPECT_EQ(PlayerInfo::currency_credits(), 0);
    ASSERT_EQ(sentCount(), 1u);
    EXPECT_EQ(PlayerInfo::currency_gold(), 1000);
    EXPECT_NE(request(0).url.find("?player_buy_currency_percentage=1&id=12&currency=0&max_storage_percentage=50"),
              std::string::npos);
    // Credits come first in the reply and gold second. Values unlike the local 0 and 1000 show
    // that the server's are taken over.
    reply(0, 200, "7,990;");
    EXPECT_EQ(PlayerInfo::currency_credits(), 7);
    EXPECT_EQ(PlayerInfo::currency_gold(), 990);
}

TEST_F(PlayerInfoTest, PercentileHeadquartersAndCountries) {
    struct Case {
        float in, out;
    };
    // Below 1 the value is rounded to tenths and kept at 0.1 or more; from 2.5 up the cases show
    // whole numbers. Halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and 0.25
    // becomes 0.2.
    for (Case c : {Case{0.0f, 0.1f}, {0.04f, 0.1f}, {0.25f, 0.2f}, {2.5f, 2}, {3.5f, 4}, {99.5f, 100}}) {
        PlayerInfo::setRankPercentile(c.in);
        EXPECT_FLOAT_EQ(PlayerInfo::rankPercentile(), c.out) << c.in;
    }
    PlayerInfo::UnsetHQLocation();
    EXPECT_FALSE(PlayerInfo::HQLocationSet());
    // A second coordinate of -100 marks the place as unset even beside a plausible first one.
    // Values merely off the globe, such as -181 and -91, count as set.
    PlayerInfo::hqLocation = {10, -100};
    EXPECT_FALSE(PlayerInfo::HQLocationSet());
    PlayerInfo::hqLocation = {-181, -91};
    EXPECT_TRUE(PlayerInfo::HQLocationSet());
    PlayerInfo::setCountryId(149);
    EXPECT_EQ(PlayerInfo::languagesUsedInCountry, (std::vector<std::string>{"english", "german", "swiss", "french"}));
    // The literal is split because "b" is a hex digit and would otherwise join the escape. The
    // control characters stand for delimiters: \x03 reads back as "@" and \x01 as a comma.
    PlayerInfo::setLogin("a\x03"
                         "b\x01");
    EXPECT_EQ(PlayerInfo::login(), "a@b,");
}

TEST_F(PlayerInfoTest, ToolsScenesReadEveryBalanceAsPlenty) {
    // The small real balance shows that the large one read below comes from the scene and not from
    // the player.
    PlayerInfo::setCurrency_gold(3);
    Engine::loadScene("MissionEditor_Administration");
    pump();
    EXPECT_EQ(PlayerInfo::currency_gold(), PlayerInfo::toolsBalance);
    EXPECT_TRUE(PlayerInfo::SubtractAvailableCurrency(1'000'000, CurrencyType::Gold));
}

} // namespace
} // namespace zq

namespace zq {
namespace {

class MaintenanceTest : public test::CoreFixture {};

TEST_F(MaintenanceTest, TheBadgeCountsDownOnlyWithinFiveMinutes) {
    enterScene(SceneType::Administration);
    SceneObject& badge = Engine::createObject("Badge");
    Label& label = Engine::createObject("Countdown", &badge).addComponent<Label>();
    // The component sits on an object outside the badge, so hiding the badge leaves it active.
    auto& info = Engine::createObject("Maintenance").addComponent<ServerMaintenanceInfo>();
    info.timerObject = &badge;
    info.timerLabel = &label;
    pump();
    EXPECT_FALSE(badge.activeSelf()); // shown in the scene, hidden in its first frame
    // One second beyond the 300-second limit, so the badge is still hidden a frame later. After
    // 1.5 more seconds about 299.5 remain, shown rounded up as "5m".
    ServerMaintenanceInfo::serverMaintenanceTime = Engine::realtimeSinceStartup() + 301;
    pump();
    EXPECT_FALSE(badge.activeSelf());
    pump(1.5);
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_TRUE(ServerMaintenanceInfo::serverMaintenanceImminent());
    EXPECT_EQ(label.text(), "5m");
    // About 59.5 seconds remain, again rounded up. The next 60 pass the planned time, which hides
    // the badge and clears the plan.
    pump(240);
    EXPECT_EQ(label.text(), "1m");
    pump(60);
    EXPECT_FALSE(badge.activeSelf());
    EXPECT_FALSE(ServerMaintenanceInfo::serverMaintenancePlanned());
}

} // namespace
} // namespace zq
