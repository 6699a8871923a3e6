// The cave's blueprints and its exchange: prices, rates, and a purchase that is on disk the
// moment it is made.
#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "progression/CaveUpgrades.h"
#include "progression/Unlockables.h"

namespace grusk::test {
namespace {

using namespace CaveUpgrades;

TEST(Cave, TheBlueprintsAndTheirPricesInTentacles) {
    const auto categories = InitUpgrades(nullptr);
    ASSERT_EQ(categories.size(), 6u);
    // The same blueprints in one flat list; the rows below name them by position, so one inserted
    // early would shift the rest.
    const auto all = InitUpgradesShallow(nullptr);
    ASSERT_EQ(all.size(), 29u);
    struct Row {
        size_t index;
        const char* key;
        int cost;
        BonusType type;
    } rows[] = {{0, "COOKING_POT", 10, BonusType::PLUS_10_MAX_HEALTH},
                {1, "SPICE_SHELF", 5, BonusType::PLUS_5_MAX_HEALTH},
                {11, "INHERITANCE_LAWS", 10, BonusType::PLUS_50_STARTING_GOLD},
                {18, "BUSINESS_TACTICS", 20, BonusType::BETTER_EXCHANGE_RATES},
                {19, "COIN_EXCHANGE", 40, BonusType::PLUS_10_PERCENT_GOLD},
                {24, "SCAVENGE_POTIONS", 30, BonusType::SCAVENGE_HIGHER_FREQUENCY},
                {28, "CALTROPS", 12, BonusType::DAMAGE_NEW_ENEMIES}};
    for (const Row& r : rows) {
        EXPECT_EQ(all[r.index].Key, r.key);
        EXPECT_EQ(all[r.index].Cost, r.cost) << r.key;
        EXPECT_EQ(all[r.index].Type, r.type) << r.key;
    }
    // The sum guards the prices of the 22 blueprints that have no row.
    int total = 0;
    for (const auto& u : all) total += u.Cost;
    EXPECT_EQ(total, 397);
    EXPECT_EQ(categories[1].Upgrades.front().Key, "GRINDSTONE");
    EXPECT_EQ(categories[5].Upgrades.size(), 3u);
}

TEST(Cave, TheExchangeRatesFollowTheBusinessTactics) {
    // A tentacle costs 50 fezes and sells for 5, or 40 and 10 with the better rates. So 49 is one
    // short for buying and becomes 54 by selling, while 40 at the better rates goes to 0 or to 50.
    struct Case {
        bool better;
        int tentacles, fez;
        bool canBuyTentacle;
        int fezAfterSellingOne, fezAfterBuyingOne;
    } cases[] = {
        {false, 1, 49, false, 54, 49},
        {false, 0, 50, true, 50, 0},
        {true, 1, 40, true, 50, 0},
        {true, 2, 39, false, 49, 39},
    };
    for (const Case& c : cases) {
        CaveShop shop(nullptr);
        shop.AvailableTentacles = c.tentacles;
        shop.AvailableFezes = c.fez;
        EXPECT_EQ(shop.CanConvertFezes(c.better), c.canBuyTentacle);
        EXPECT_EQ(shop.ConvertFezes(c.better), c.canBuyTentacle);
        EXPECT_EQ(shop.AvailableFezes, c.fezAfterBuyingOne);
        // A second shop, because the purchase above may have spent the first one's fezes.
        CaveShop seller(nullptr);
        seller.AvailableTentacles = c.tentacles;
        seller.AvailableFezes = c.fez;
        EXPECT_EQ(seller.ConvertTentacles(c.better), c.tentacles > 0);
        EXPECT_EQ(seller.AvailableFezes, c.fezAfterSellingOne);
        // With no tentacle the sale is refused, and the count must not drop below zero.
        EXPECT_GE(seller.AvailableTentacles, 0);
    }
}

TEST(Cave, APurchaseIsOnDiskAtOnceAndAnsweredToEveryAsker) {
    WriteRoot root;
    {
        auto prefs = root.OpenPrefs();
        // 19 covers the pot at 10 but not the exchange at 40.
        prefs->SetInt("TENTACLES", 19);
        prefs->SetInt("FEZ", 3);
        prefs->Save();
    }
    auto prefs = root.OpenPrefs();
    auto blueprints = InitUpgradesShallow(prefs.get());
    CaveShop shop(prefs.get());
    Upgrade& pot = blueprints[0];
    Upgrade& exchange = blueprints[19];
    // The price could be met, 19 against 10, so it is the missing Unlock that stands in the way.
    EXPECT_EQ(shop.Buy(pot), CaveShop::Purchase::NotFound) << "a silhouette cannot be bought";
    pot.Unlock();
    exchange.Unlock();
    EXPECT_EQ(shop.Buy(exchange), CaveShop::Purchase::TooFewTentacles);
    EXPECT_EQ(shop.AvailableTentacles, 19);
    EXPECT_EQ(shop.Buy(pot), CaveShop::Purchase::Bought);
    // 9 tentacles are left, fewer than the price of 10, so this answer shows that the bought state
    // is checked before the price.
    EXPECT_EQ(shop.Buy(pot), CaveShop::Purchase::AlreadyBought);
    EXPECT_EQ(shop.AvailableTentacles, 9);
    // Buy has written the file itself; the test calls no Save after it.
    EXPECT_FALSE(prefs->hasUnsavedChanges());

    // Another scene's unlock state, and a new start of the program, see it.
    auto later = root.OpenPrefs();
    EXPECT_EQ(later->GetInt("TENTACLES"), 9);
    EXPECT_EQ(later->GetInt("CAVE_BOUGHT_COOKING_POT"), 1);
    Unlockables unlocks(later.get());
    unlocks.loadAllUnlockables();
    EXPECT_TRUE(unlocks.hasUnlocked(BonusType::PLUS_10_MAX_HEALTH));
    EXPECT_FALSE(unlocks.hasUnlocked(BonusType::PLUS_10_PERCENT_GOLD)) << "found, not bought";
}

}  // namespace
}  // namespace grusk::test
