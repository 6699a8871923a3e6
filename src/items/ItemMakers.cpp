/*
 * Builds single items for a starting outfit. The makers for rings, shields, helmets, armour, shoes
 * and weapons pass a fixed category and a subcategory to MakeItem, which allocates the item and
 * hands ownership to the caller. The monster class is an unnamed parameter throughout, so it has
 * no influence on the result.
 */
#include "items/ItemMakers.h"

namespace grusk::ItemManager {

namespace {
std::unique_ptr<Item> MakeItem(ItemType type, ItemIdentifier id, ItemCategory category,
                               ItemSubCategory sub) {
    auto item = std::make_unique<Item>(type);
    item->identifier = id;
    item->category = category;
    item->subcategory = sub;
    // The sprite name is built from the identifier, so a new identifier needs a sprite whose name
    // ends in "_1".
    item->spriteNames = {std::string(ItemIdentifierName(id)) + "_1"};
    item->bonus = {ItemBonus{}};
    item->textIndices = {0};
    return item;
}
}  // namespace

std::unique_ptr<Item> CreateJewelry_Ring(MonsterClass) {
    return MakeItem(ItemType::Pet, ItemIdentifier::Ring, ItemCategory::Jewelry,
                    ItemSubCategory::Ring);
}
std::unique_ptr<Item> CreateOffhand_Shield(MonsterClass) {
    return MakeItem(ItemType::Shield, ItemIdentifier::Shield, ItemCategory::Shield,
                    ItemSubCategory::None);
}
std::unique_ptr<Item> CreateHead_Metal(MonsterClass) {
    return MakeItem(ItemType::Helmet, ItemIdentifier::Helmet, ItemCategory::Helmet,
                    ItemSubCategory::Helmets);
}
std::unique_ptr<Item> CreateHead_Mage(MonsterClass) {
    return MakeItem(ItemType::Helmet, ItemIdentifier::MageHelmet, ItemCategory::Helmet,
                    ItemSubCategory::Hats);
}
std::unique_ptr<Item> CreateArmor_Metal(MonsterClass) {
    return MakeItem(ItemType::Armor, ItemIdentifier::Armor, ItemCategory::Armor,
                    ItemSubCategory::Plate);
}
std::unique_ptr<Item> CreateArmor_Mage(MonsterClass) {
    return MakeItem(ItemType::Armor, ItemIdentifier::MageArmor, ItemCategory::Armor,
                    ItemSubCategory::Robes);
}
std::unique_ptr<Item> CreateShoes(MonsterClass) {
    return MakeItem(ItemType::Shoes, ItemIdentifier::Shoes, ItemCategory::Shoes,
                    ItemSubCategory::None);
}

// The family decides only the subcategory, while the slot type passes through unchecked. The
// category stays Weapon even for the Shield slot, so LootManager::ListOf gives an off-hand weapon
// the weapon rows and not the shield rows.
std::unique_ptr<Item> CreateWeapon(ItemIdentifier family, ItemType itemType, MonsterClass) {
    ItemSubCategory sub = ItemSubCategory::Blunt;
    switch (family) {
        case ItemIdentifier::Sword:
        case ItemIdentifier::Axe:
            sub = ItemSubCategory::Sharp;
            break;
        case ItemIdentifier::Dagger:
            sub = ItemSubCategory::Pointy;
            break;
        case ItemIdentifier::Polearm:
            sub = ItemSubCategory::Long;
            break;
        // Club and Staffs land here and keep Blunt, as would any family added without a case.
        default:
            break;
    }
    return MakeItem(itemType, family, ItemCategory::Weapon, sub);
}

}  // namespace grusk::ItemManager
