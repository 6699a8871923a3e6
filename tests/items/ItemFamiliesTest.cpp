// The thirteen item families: slot, category, looks and pools of each, the looks that wait
// for an unlock, the pools that depend on the class, the off-hand weapons' names, and the
// resources every look needs (a sprite and a name and description in each list).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "I18nTestBed.h"
#include "player/ItemFamilies.h"

namespace grusk {
namespace {

using B = ItemBonusType;
using ItemManager::LookGates;

// Runs Make() before each test, because the factories fill levelNames and descriptionNames from
// the i18n lists and several tests compare those texts. The tests share only the constant table
// kFamilies and the helper MakeFamily; every item is built anew inside its test, so no test
// depends on another's order.
class ItemFamilies : public testing::I18nTestBed {
  protected:
    void SetUp() override { Make(); }
};

// The expected values of one family, compared field by field with a freshly built item. The cap of
// the start bonus has no column, since the test expects -1 (no cap) for every family.
struct FamilyCase {
    ItemIdentifier id;
    ItemType slot;
    ItemCategory category;
    ItemSubCategory sub;
    B startKind;
    int startValue;
    const char* firstLook;
    size_t looks;  // with every gated look
    size_t pool;   // for a Mage
};

// Maps an identifier to its factory, so that the tables can name a family by its identifier alone.
// The weapon factories also take a slot and a string; here they always get the main weapon slot
// and an empty string. Leaving out the gates must give every gated look: the ring has 9 looks by
// default, but 8 with {false, true}.
std::unique_ptr<Item> MakeFamily(ItemIdentifier id, MonsterClass mc, LookGates gates = {}) {
    using namespace ItemManager;
    switch (id) {
        case ItemIdentifier::Ring:
            return CreateJewelry_Ring(mc, gates);
        case ItemIdentifier::Shield:
            return CreateOffhand_Shield(mc, gates);
        case ItemIdentifier::Helmet:
            return CreateHead_Metal(mc, gates);
        case ItemIdentifier::MageHelmet:
            return CreateHead_Mage(mc, gates);
        case ItemIdentifier::Armor:
            return CreateArmor_Metal(mc, gates);
        case ItemIdentifier::MageArmor:
            return CreateArmor_Mage(mc, gates);
        case ItemIdentifier::Shoes:
            return CreateShoes(mc, gates);
        case ItemIdentifier::Club:
            return CreateWeapon_Club(ItemType::Weapon, "", mc, gates);
        case ItemIdentifier::Sword:
            return CreateWeapon_Sword(ItemType::Weapon, "", mc, gates);
        case ItemIdentifier::Axe:
            return CreateWeapon_Axe(ItemType::Weapon, "", mc, gates);
        case ItemIdentifier::Polearm:
            return CreateWeapon_Spear(ItemType::Weapon, "", mc, gates);
        case ItemIdentifier::Dagger:
            return CreateWeapon_Dagger(ItemType::Weapon, "", mc, gates);
        case ItemIdentifier::Staffs:
            return CreateWeapon_Staff(ItemType::Weapon, "", mc, gates);
    }
    // Reached by an identifier without a case above. Only the first test asserts that the item
    // exists and the others dereference it at once, so a new row in a table needs its case here
    // first.
    return nullptr;
}

using I = ItemIdentifier;
using T = ItemType;
using C = ItemCategory;
using S = ItemSubCategory;
// One row per family. The tests go by the id in the row, so the order of the rows has no effect,
// but the two totals at the end of the first test must be raised together with any look or pool
// entry added here.
const FamilyCase kFamilies[] = {
    {I::Ring, T::Pet, C::Jewelry, S::Ring, B::IncreaseCoinGain, 10, "Items/Pets/item_ring_rat", 9,
     6},
    {I::Shield, T::Shield, C::Shield, S::None, B::IncreaseMaxArmor, 1,
     "Items/Offhand/item_offhand_wooden_log", 13, 2},
    {I::Helmet, T::Helmet, C::Helmet, S::Helmets, B::IncreaseMaxArmor, 1,
     "Items/Head/item_head_headband", 12, 4},
    {I::MageHelmet, T::Helmet, C::Helmet, S::Helmets, B::IncreaseMaxArmor, 1,
     "Items/Head/item_head_mage_headband", 16, 6},
    {I::Armor, T::Armor, C::Armor, S::Plate, B::IncreaseMaxArmor, 2,
     "Items/Armor/item_armor_loincloth", 17, 6},
    {I::MageArmor, T::Armor, C::Armor, S::Robes, B::IncreaseSpellDamage, 10,
     "Items/Armor/item_armor_mage_leaves", 9, 3},
    {I::Shoes, T::Shoes, C::Shoes, S::None, B::IncreaseMaxArmor, 1,
     "Items/Specials/item_armor_rat_shoes", 11, 2},
    {I::Club, T::Weapon, C::Weapon, S::Blunt, B::IncreaseWeaponTileDamage, 1,
     "Items/Weapons/item_weapon_bone", 11, 9},
    {I::Sword, T::Weapon, C::Weapon, S::Sharp, B::IncreaseWeaponTileDamage, 1,
     "Items/Weapons/item_weapon_wooden_sword", 20, 11},
    {I::Axe, T::Weapon, C::Weapon, S::Sharp, B::IncreaseWeaponTileDamage, 1,
     "Items/Weapons/item_weapon_sharp_stone", 11, 12},
    {I::Polearm, T::Weapon, C::Weapon, S::Long, B::IncreaseWeaponTileDamage, 1,
     "Items/Weapons/item_weapon_sharp_stick", 11, 6},
    {I::Dagger, T::Weapon, C::Weapon, S::Pointy, B::IncreaseWeaponTileDamage, 1,
     "Items/Weapons/item_weapon_cutlery", 13, 8},
    {I::Staffs, T::Weapon, C::Weapon, S::Blunt, B::IncreaseSpellDamage, 5,
     "Items/Weapons/item_weapon_staff_twig", 9, 4},
};

// Builds each family for a Mage with the default gates and compares it with its row. The class
// matters, because some pools and the mage robe's start bonus change with it.
TEST_F(ItemFamilies, EachFamilyHasItsSlotLooksStartBonusAndPool) {
    size_t looks = 0, pool = 0;
    for (const FamilyCase& f : kFamilies) {
        SCOPED_TRACE(std::string(ItemIdentifierName(f.id)));
        auto item = MakeFamily(f.id, MonsterClass::Mage);
        // An ASSERT and not an EXPECT, since the next lines dereference the item.
        ASSERT_TRUE(item);
        EXPECT_EQ(item->identifier, f.id);
        EXPECT_EQ(item->itemType, f.slot);
        EXPECT_EQ(item->category, f.category);
        EXPECT_EQ(item->subcategory, f.sub);
        EXPECT_EQ(item->level, 1);
        // A new item carries its start bonus and nothing else. The size must be asserted before
        // bonus[0] is read.
        ASSERT_EQ(item->bonus.size(), 1u);
        EXPECT_EQ(item->bonus[0].BonusType, f.startKind);
        EXPECT_EQ(item->bonus[0].Value, f.startValue);
        EXPECT_EQ(item->bonus[0].MaxValue, -1);
        // The order of the looks counts and not just their number: the first look is the key under
        // which an offer is stored.
        EXPECT_EQ(item->spriteNames.front(), f.firstLook);
        EXPECT_EQ(item->spriteNames.size(), f.looks);
        // textIndices runs parallel to spriteNames, one entry per look, so a gate that hides a
        // look has to drop its text index too.
        EXPECT_EQ(item->textIndices.size(), f.looks);
        EXPECT_EQ(item->possibleShopBonus.size(), f.pool);
        EXPECT_TRUE(item->IsValid());
        looks += item->spriteNames.size();
        pool += item->possibleShopBonus.size();
    }
    // The totals guard the table itself, which the loop can't do: with the Staffs row deleted
    // every remaining row would still pass, but the sums would fall to 153 looks and 75 pool
    // entries.
    EXPECT_EQ(looks, 162u);
    EXPECT_EQ(pool, 79u);
}

// Ties three sources together for each look: the sprite on disk, the family's two text lists, and
// the texts the factory copied into the item.
TEST_F(ItemFamilies, EveryLookHasItsSpriteNameAndDescription) {
    const auto root = testing::ResourceRoot();
    for (const FamilyCase& f : kFamilies) {
        auto item = MakeFamily(f.id, MonsterClass::Mage);
        const auto names = i18n::GetList(ItemManager::NamesField(f.id));
        const auto descriptions = i18n::GetList(ItemManager::DescriptionsField(f.id));
        // The highest index that any look of the family uses. Indices start at 0, so a list must
        // be longer than this value: a highest index of 8 needs nine entries.
        const auto highest = static_cast<size_t>(ItemManager::HighestTextIndex(f.id));
        EXPECT_GT(names.size(), highest) << ItemManager::NamesField(f.id);
        EXPECT_GT(descriptions.size(), highest) << ItemManager::DescriptionsField(f.id);
        for (size_t i = 0; i < item->spriteNames.size(); ++i) {
            const std::string& path = item->spriteNames[i];
            // Sprite names are stored as paths without an extension, relative to the resource
            // root.
            EXPECT_TRUE(std::filesystem::exists(root / (path + ".svg"))) << path;
            // The text is chosen by the look's text index and not by its position i, because the
            // two need not agree once looks are gated or reordered.
            EXPECT_EQ(item->levelNames[i], names[static_cast<size_t>(item->textIndices[i])]);
            EXPECT_FALSE(item->descriptionNames[i].empty()) << path;
        }
    }
}

// Closes the gates one by one and counts what remains. The mage helmet reacts to both flags: 16
// looks with both open, 15 without the second, 14 without either. The hidden look of the ring and
// of the shoes is the first one, so there the front changes as well; the mage helmet and the
// dagger keep theirs.
TEST_F(ItemFamilies, GatedLooksWaitForTheirUnlock) {
    struct Case {
        ItemIdentifier id;
        LookGates gates;
        size_t looks;
        const char* firstLook;
    } cases[] = {
        {I::Ring, {false, true}, 8, "Items/Pets/item_ring_wooden"},
        {I::Ring, {true, false}, 9, "Items/Pets/item_ring_rat"},
        {I::Shoes, {false, false}, 10, "Items/Specials/item_shoes_bandages"},
        {I::MageHelmet, {true, false}, 15, "Items/Head/item_head_mage_headband"},
        {I::MageHelmet, {false, false}, 14, "Items/Head/item_head_mage_headband"},
        {I::Dagger, {false, true}, 12, "Items/Weapons/item_weapon_cutlery"},
    };
    for (const Case& c : cases) {
        auto item = MakeFamily(c.id, MonsterClass::Mage, c.gates);
        EXPECT_EQ(item->spriteNames.size(), c.looks) << ItemIdentifierName(c.id);
        EXPECT_EQ(item->spriteNames.front(), c.firstLook);
    }
    // The offer key is the first look, so it follows the unlock.
    auto withRats = ItemManager::CreateJewelry_Ring(MonsterClass::Mage);
    // Sets are looked up by sprite path, so the same ring counts as a rat item or not depending on
    // the look passed in.
    EXPECT_EQ(ItemManager::GetSet(withRats->spriteNames.front()), ItemSets::Rat);
    EXPECT_EQ(ItemManager::SetNames_Rats().size(), 7u);
    EXPECT_EQ(ItemManager::GetSet("Items/Pets/item_ring_wooden"), ItemSets::None);
}

// Compares the same family across classes: the ring loses two pool entries for a Warrior, and the
// mage robe changes both its start bonus and its pool for a Berserker.
TEST_F(ItemFamilies, ClassDependentPoolsAndStartBonus) {
    // Matches kind and value together, so a kind that is in the pool with another value counts as
    // missing.
    auto hasKind = [](const Item& item, B kind, int value) {
        for (const ItemBonus& b : item.possibleShopBonus)
            if (b.BonusType == kind && b.Value == value) return true;
        return false;
    };
    auto mageRing = ItemManager::CreateJewelry_Ring(MonsterClass::Mage);
    EXPECT_TRUE(hasKind(*mageRing, B::IncreaseSpellDamage, 5));
    EXPECT_TRUE(hasKind(*mageRing, B::IncreaseConsumableChance, 1));
    auto warriorRing = ItemManager::CreateJewelry_Ring(MonsterClass::Warrior);
    EXPECT_FALSE(hasKind(*warriorRing, B::IncreaseSpellDamage, 5));
    EXPECT_FALSE(hasKind(*warriorRing, B::IncreaseConsumableChance, 1));
    auto berserkerRobe = ItemManager::CreateArmor_Mage(MonsterClass::Berserker);
    // For a Mage the same robe starts with 10 spell damage, as its row in kFamilies says; a
    // Berserker gets 1 armour instead.
    EXPECT_EQ(berserkerRobe->bonus[0].BonusType, B::IncreaseMaxArmor);
    EXPECT_EQ(berserkerRobe->bonus[0].Value, 1);
    EXPECT_FALSE(hasKind(*berserkerRobe, B::IncreaseSpellDamage, 15));
    // The caps of the pool: resistances at 9, the consumable chance at 1, the rest none.
    for (const ItemBonus& b : mageRing->possibleShopBonus) {
        const int cap =
            b.BonusType == B::IncreaseFearResistance || b.BonusType == B::IncreaseBleedResistance
                ? 9
            : b.BonusType == B::IncreaseConsumableChance ? 1
                                                         : -1;
        EXPECT_EQ(b.MaxValue, cap) << b.GetIdentifier();
    }
}

// Covers the two ways to get an item for a given slot: CreateWeapon, which puts the off-hand
// prefix before the names, and CreateItemByIdentifier, which doesn't.
TEST_F(ItemFamilies, OffHandWeaponsAndItemsByIdentifier) {
    const std::string prefix = i18n::GetByProperty("item_offhand");
    // Must hold before the checks below mean anything: every string starts with an empty prefix,
    // so the searches would succeed whatever the names are.
    ASSERT_FALSE(prefix.empty());
    auto club = ItemManager::CreateWeapon(I::Club, T::Shield, MonsterClass::Newbie);
    EXPECT_EQ(club->itemType, T::Shield);
    EXPECT_EQ(club->category, C::Weapon);
    // rfind with position 0 can match only at the very start, which makes it a "starts with" test.
    // The names get the prefix, the descriptions must not.
    for (const std::string& name : club->levelNames) EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
    for (const std::string& d : club->descriptionNames) EXPECT_NE(d.rfind(prefix, 0), 0u) << d;
    // The names keep their prefix when the language is applied again (after a save).
    ItemManager::Retranslate(*club);
    EXPECT_EQ(club->GetCurrentName().rfind(prefix, 0), 0u);
    auto main = ItemManager::CreateWeapon(I::Club, T::Weapon, MonsterClass::Newbie);
    EXPECT_NE(main->GetCurrentName().rfind(prefix, 0), 0u);

    // The identifier comes as a plain number here: 0 is the ring, 5 the mage robe and 8 the sword.
    // A number outside the families, above or below, gives null and not a default item.
    EXPECT_EQ(ItemManager::CreateItemByIdentifier(T::Weapon, 13), nullptr);
    EXPECT_EQ(ItemManager::CreateItemByIdentifier(T::Weapon, -1), nullptr);
    auto ring = ItemManager::CreateItemByIdentifier(T::Pet, 0);
    // No class is passed, yet the ring has the Mage's pool of 6 and the robe below starts with
    // spell damage, which a Berserker's robe would not.
    EXPECT_EQ(ring->possibleShopBonus.size(), 6u);
    auto robe = ItemManager::CreateItemByIdentifier(T::Armor, 5);
    EXPECT_EQ(robe->bonus[0].BonusType, B::IncreaseSpellDamage);
    auto sword = ItemManager::CreateItemByIdentifier(T::Shield, 8);
    EXPECT_EQ(sword->itemType, T::Shield);
    // Unlike the club above, a sword made by its number for the off-hand slot keeps its plain
    // name.
    EXPECT_NE(sword->GetCurrentName().rfind(prefix, 0), 0u);
}

}  // namespace
}  // namespace grusk
