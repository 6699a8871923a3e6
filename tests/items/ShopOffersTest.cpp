// The shop's and the loot bag's four offers: the draws over a seeded stream, the offers kept
// in the run values and shown again (after a continue too), the main and off-hand weapon of
// one family that share a stored key, and the Fez prices and locks of the buttons that spend.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "I18nTestBed.h"
#include "engine/core/Random.h"
#include "items/LootManager.h"
#include "player/ItemFamilies.h"
#include "player/Monster.h"
#include "progression/Fez.h"
#include "turn/ShopOffers.h"

namespace grusk {
namespace {

class OfferDraws : public testing::I18nTestBed {
  protected:
    void SetUp() override {
        Make();
        loot.InitLists();
        grusk.SetClass(MonsterClass::Warrior);
        // Equipped: a club, metal armour and a ring; possible: a helmet and shoes; no off-hand.
        grusk.items[Monster::kSlotWeapon] = ItemManager::CreateWeapon(
            ItemIdentifier::Club, ItemType::Weapon, MonsterClass::Warrior);
        grusk.items[Monster::kSlotArmor] = ItemManager::CreateArmor_Metal(MonsterClass::Warrior);
        grusk.items[Monster::kSlotPet] = ItemManager::CreateJewelry_Ring(MonsterClass::Warrior);
        std::vector<std::unique_ptr<Item>> possible;
        possible.push_back(ItemManager::CreateHead_Metal(MonsterClass::Warrior));
        possible.push_back(ItemManager::CreateShoes(MonsterClass::Warrior));
        grusk.SetPossibleItems(std::move(possible));
        grusk.RecalculateItemEffects();
        values.CurrentWave = 4;
        random.Seed(11);
    }

    static bool InPool(const Item& item, const ItemBonus& b) {
        for (const ItemBonus& p : item.possibleShopBonus)
            if (p.GetIdentifier() == b.GetIdentifier()) return true;
        return false;
    }

    Monster grusk;
    LootManager loot;
    GameValues values;
    eng::Random random;
};

TEST_F(OfferDraws, TheShopDrawsFourOfTheSixSlotKinds) {
    std::map<ItemType, int> drawn;
    for (int round = 0; round < 300; ++round) {
        const ShopOffers offers = Offers::DrawShop(grusk, values.CurrentWave, random);
        std::set<ItemType> kinds;
        for (const ShopOffer& card : offers) {
            if (card.Empty()) continue;
            const Item& item = *card.item;
            EXPECT_TRUE(kinds.insert(item.itemType).second) << "one card per slot kind";
            ++drawn[item.itemType];
            if (grusk.GetItem(item.itemType) == &item) {
                EXPECT_TRUE(card.levelUp);
                EXPECT_TRUE(InPool(item, card.bonus)) << card.bonus.GetIdentifier();
            } else {
                EXPECT_FALSE(card.levelUp);
                EXPECT_EQ(card.bonus.GetIdentifier(), item.GetStartBonus()->GetIdentifier());
            }
        }
        // No off-hand, equipped or possible: at most five cards are ever full.
        EXPECT_EQ(kinds.count(ItemType::Shield), 0u);
    }
    // Each of the five kinds with an item is offered about four rounds in six.
    for (ItemType t : {ItemType::Weapon, ItemType::Helmet, ItemType::Armor, ItemType::Shoes})
        EXPECT_NEAR(drawn[t], 200, 40) << static_cast<int>(t);
}

TEST_F(OfferDraws, TheLootBagOffersOnlyEquippedItems) {
    for (int round = 0; round < 100; ++round) {
        const LootOffers offers = Offers::DrawLoot(grusk, loot, values.CurrentWave, random);
        // Three equipped items: the fourth card is always empty.
        EXPECT_TRUE(offers[3].Empty());
        std::set<const Item*> items;
        for (const LootOffer& card : offers) {
            if (card.Empty()) continue;
            EXPECT_TRUE(items.insert(card.item).second);
            EXPECT_EQ(grusk.GetItem(card.item->itemType), card.item);
            EXPECT_EQ(card.category, ItemCategoryToString(card.item->category));
            EXPECT_EQ(loot.GetBonusFor(*card.item, card.bonus.GetIdentifier())->GetIdentifier(),
                      card.bonus.GetIdentifier());
        }
    }
}

TEST_F(OfferDraws, StoredOffersComeBackAfterAContinue) {
    const ShopOffers shop = Offers::OpenShop(grusk, values, random);
    const LootOffers bag = Offers::OpenLoot(grusk, loot, values, random);
    ASSERT_EQ(values.offeredShopItems.size(), 4u);
    ASSERT_EQ(values.offeredPowerUps.size(), 4u);
    // The Vigrun is saved and continued: the values come back from their line.
    GameValues continued;
    ASSERT_TRUE(continued.FromSaveString(values.ToSaveString()));
    for (int again = 0; again < 3; ++again) {
        const ShopOffers shown = Offers::OpenShop(grusk, continued, random);
        const LootOffers shownBag = Offers::OpenLoot(grusk, loot, continued, random);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(shown[i].item, shop[i].item) << i;
            EXPECT_EQ(shown[i].bonus.GetIdentifier(), shop[i].bonus.GetIdentifier()) << i;
            EXPECT_EQ(shown[i].levelUp, shop[i].levelUp) << i;
            EXPECT_EQ(shownBag[i].item, bag[i].item) << i;
            EXPECT_EQ(shownBag[i].bonus.GetIdentifier(), bag[i].bonus.GetIdentifier()) << i;
        }
    }
    // A stored entry whose item or bonus is gone comes back as an empty card.
    std::vector<OfferedShopItem> stale(4);
    stale[0] = {"Items/Weapons/item_weapon_bone", "IncreaseBaseDamage-99"};
    stale[1] = {"Items/Head/item_head_nothing", "IncreaseMaxArmor-1"};
    stale[2] = {"Items/Head/item_head_headband", "IncreaseMaxArmor-1"};
    EXPECT_TRUE(Offers::HasStored(stale));
    const ShopOffers restored = Offers::RestoreShop(grusk, stale);
    EXPECT_TRUE(restored[0].Empty());
    EXPECT_TRUE(restored[1].Empty());
    ASSERT_FALSE(restored[2].Empty());
    EXPECT_FALSE(restored[2].levelUp);  // the possible helmet, with its start bonus
    EXPECT_TRUE(restored[3].Empty());
    EXPECT_FALSE(Offers::HasStored(std::vector<OfferedShopItem>(4)));
}

TEST_F(OfferDraws, AContinuedGruskGetsTheSameCardsOnItsOwnItems) {
    // Draw until the shop holds both kinds of card: a level and a new item.
    ShopOffers shop;
    for (int tries = 0; tries < 50; ++tries) {
        values.offeredShopItems.clear();
        shop = Offers::OpenShop(grusk, values, random);
        bool level = false, fresh = false;
        for (const ShopOffer& c : shop) {
            level = level || (!c.Empty() && c.levelUp);
            fresh = fresh || (!c.Empty() && !c.levelUp);
        }
        if (level && fresh) break;
    }
    const LootOffers bag = Offers::OpenLoot(grusk, loot, values, random);
    // The Vigrun is left and continued: a new Grusk is read from the save line.
    Monster continued;
    std::string error;
    ASSERT_TRUE(continued.ReadSaveString(grusk.ToSaveString(), error)) << error;
    GameValues read;
    ASSERT_TRUE(read.FromSaveString(values.ToSaveString()));
    const ShopOffers shown = Offers::OpenShop(continued, read, random);
    const LootOffers shownBag = Offers::OpenLoot(continued, loot, read, random);
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_EQ(shown[i].Empty(), shop[i].Empty()) << i;
        ASSERT_EQ(shownBag[i].Empty(), bag[i].Empty()) << i;
        if (!shop[i].Empty()) {
            EXPECT_EQ(shown[i].item->spriteNames, shop[i].item->spriteNames) << i;
            EXPECT_EQ(shown[i].levelUp, shop[i].levelUp) << i;
            EXPECT_EQ(shown[i].bonus.GetIdentifier(), shop[i].bonus.GetIdentifier()) << i;
            EXPECT_EQ(shown[i].levelUp,
                      continued.GetItem(shown[i].item->itemType) == shown[i].item);
        }
        if (!bag[i].Empty()) {
            EXPECT_EQ(continued.GetItem(shownBag[i].item->itemType), shownBag[i].item) << i;
            EXPECT_EQ(shownBag[i].bonus.GetIdentifier(), bag[i].bonus.GetIdentifier()) << i;
        }
    }
}

TEST_F(OfferDraws, AnOffHandWeaponOfTheMainWeaponsFamilyRestoresOnTheMainWeapon) {
    grusk.items[Monster::kSlotShield] =
        ItemManager::CreateWeapon(ItemIdentifier::Club, ItemType::Shield, MonsterClass::Warrior);
    Item* offHand = grusk.GetItem(ItemType::Shield);
    Item* main = grusk.GetItem(ItemType::Weapon);
    ASSERT_EQ(offHand->spriteNames.front(), main->spriteNames.front());
    ShopOffers offers;
    offers[0] = {offHand, offHand->possibleShopBonus[0], true};
    LootOffers bag;
    bag[0] = {offHand, loot.WeaponUpgrades.powerUps[0], "x"};
    // The stored key is the family's first look: the offer lands on the main weapon.
    EXPECT_EQ(Offers::RestoreShop(grusk, Offers::Store(offers))[0].item, main);
    EXPECT_EQ(Offers::RestoreLoot(grusk, loot, Offers::Store(bag))[0].item, main);
}

TEST(FezPrices, RerollsDoubleAndRespecGrowsWithTheLevel) {
    EXPECT_EQ(Fez::RerollCost(0), 2);
    EXPECT_EQ(Fez::RerollCost(1), 4);
    EXPECT_EQ(Fez::RerollCost(2), 8);
    EXPECT_EQ(Fez::RerollCost(9), 1024);
    EXPECT_GT(Fez::RerollCost(40), 0);
    EXPECT_EQ(Fez::RespecCost(4), 11);
    EXPECT_FALSE(Fez::RespecShown(1, 1000));
    EXPECT_TRUE(Fez::RespecShown(4, 11));
    EXPECT_FALSE(Fez::RespecShown(4, 10));
}

TEST(FezPrices, AButtonThatSpendsIsLockedForTwoSecondsAfterAPress) {
    Fez::SpendLock lock;
    EXPECT_FALSE(Fez::SpendLock::Shown(3, 4));
    EXPECT_TRUE(lock.Clickable(4, 4));
    lock.Press();
    for (int frame = 0; frame < 119; ++frame) {
        lock.Tick(1.0f / 60);
        EXPECT_FALSE(lock.Clickable(100, 4)) << frame;
    }
    lock.Tick(1.0f / 60);
    lock.Tick(1.0f / 60);
    EXPECT_TRUE(lock.Clickable(100, 4));
    EXPECT_FALSE(lock.Clickable(3, 4));
}

}  // namespace
}  // namespace grusk
