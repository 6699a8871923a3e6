// The starting equipment's makers: a plain item of level 1 of each family, with its slot
// type, category and look. The item tables (bonuses per level, pools, names) come with the
// shop; these give the Grusk what it starts a Vigrun with.
#pragma once

#include <memory>
#include <string>

#include "core/ItemEnums.h"
#include "core/MonsterClass.h"
#include "items/Item.h"

namespace grusk::ItemManager {

std::unique_ptr<Item> CreateJewelry_Ring(MonsterClass mc);
std::unique_ptr<Item> CreateOffhand_Shield(MonsterClass mc);
std::unique_ptr<Item> CreateHead_Metal(MonsterClass mc);
std::unique_ptr<Item> CreateHead_Mage(MonsterClass mc);
std::unique_ptr<Item> CreateArmor_Metal(MonsterClass mc);
std::unique_ptr<Item> CreateArmor_Mage(MonsterClass mc);
std::unique_ptr<Item> CreateShoes(MonsterClass mc);
/// A weapon of that family (Club, Sword, Axe, Polearm, Dagger, Staffs) for the slot type
/// (Weapon, or Shield for an off-hand weapon).
std::unique_ptr<Item> CreateWeapon(ItemIdentifier family, ItemType itemType, MonsterClass mc);

}  // namespace grusk::ItemManager
