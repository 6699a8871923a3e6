// The thirteen item families: each creator makes a fresh item of level 1 with its slot kind,
// category and subcategory, its looks in the order the levels pass through them (name and
// description from the family's translation lists by text index), its start bonus and the
// pool the shop draws the next level's bonus from. Nothing is cached between calls: a look
// that depends on an unlock is decided when the item is made and kept for its Vigrun.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ItemEnums.h"
#include "core/MonsterClass.h"
#include "items/Item.h"

namespace grusk::ItemManager {

/// Which gated looks an item is made with. Outside a game scene (the equipment screen, the
/// score details) every look is present, which is the default.
struct LookGates {
    bool ratPack = true;  ///< the rat looks (the unlock "RAT_PACK")
    bool witch = true;    ///< the witch hat (the enemy kind Witch unlocked)
};

std::unique_ptr<Item> CreateJewelry_Ring(MonsterClass mc, LookGates gates = {});
std::unique_ptr<Item> CreateOffhand_Shield(MonsterClass mc, LookGates gates = {});
std::unique_ptr<Item> CreateHead_Metal(MonsterClass mc, LookGates gates = {});
std::unique_ptr<Item> CreateHead_Mage(MonsterClass mc, LookGates gates = {});
std::unique_ptr<Item> CreateArmor_Metal(MonsterClass mc, LookGates gates = {});
std::unique_ptr<Item> CreateArmor_Mage(MonsterClass mc, LookGates gates = {});
std::unique_ptr<Item> CreateShoes(MonsterClass mc, LookGates gates = {});
/// The weapons are made in the slot kind given (Weapon, or Shield for an off-hand weapon),
/// with `offhandString` in front of every look's name; they take no class condition.
std::unique_ptr<Item> CreateWeapon_Club(ItemType itemType, const std::string& offhandString,
                                        MonsterClass mc, LookGates gates = {});
std::unique_ptr<Item> CreateWeapon_Sword(ItemType itemType, const std::string& offhandString,
                                         MonsterClass mc, LookGates gates = {});
std::unique_ptr<Item> CreateWeapon_Axe(ItemType itemType, const std::string& offhandString,
                                       MonsterClass mc, LookGates gates = {});
std::unique_ptr<Item> CreateWeapon_Spear(ItemType itemType, const std::string& offhandString,
                                         MonsterClass mc, LookGates gates = {});
std::unique_ptr<Item> CreateWeapon_Dagger(ItemType itemType, const std::string& offhandString,
                                          MonsterClass mc, LookGates gates = {});
std::unique_ptr<Item> CreateWeapon_Staff(ItemType itemType, const std::string& offhandString,
                                         MonsterClass mc, LookGates gates = {});
/// A weapon of that family for the slot kind, named with the translated `item_offhand`
/// prefix when it is an off-hand weapon (how the Grusk makes its weapons).
std::unique_ptr<Item> CreateWeapon(ItemIdentifier family, ItemType itemType, MonsterClass mc,
                                   LookGates gates = {});

/// Any family by its identifier (0 to 12), for showing a past Grusk's items: the Ring with
/// both class-dependent pool entries, the mage armour as a Mage's, weapons without prefix.
/// Another identifier gives nothing.
std::unique_ptr<Item> CreateItemByIdentifier(ItemType itemType, int ident);

/// The translation lists of a family's look names and descriptions.
std::string_view NamesField(ItemIdentifier family);
std::string_view DescriptionsField(ItemIdentifier family);
/// The highest text index a family's looks use (its lists hold at least one more entry).
int HighestTextIndex(ItemIdentifier family);

/// Gives the item the texts of its looks in the language shown (after reading a save, after
/// a language switch); an off-hand weapon's names keep the `item_offhand` prefix.
void Retranslate(Item& item);

/// The resource paths of the rat item set, made once.
const std::vector<std::string>& SetNames_Rats();
/// Rat for a look of the rat set, None for any other resource path.
ItemSets GetSet(std::string_view spriteName);

}  // namespace grusk::ItemManager
