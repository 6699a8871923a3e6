/*
 * Builds items from the static family table and looks up their texts. The public creators choose a
 * family, a slot and a start bonus, then pass through Make, which copies the allowed looks and
 * shop bonuses from the family's row into a new Item. Names and descriptions are read from the
 * translation lists at that moment, and Retranslate later fetches them again by family and text
 * index. No state is kept here, so each result depends on the arguments, the table, the class
 * rules and the current language.
 */
#include "player/ItemFamilies.h"

#include <algorithm>
#include <span>

#include "player/ItemFamilyRows.h"
#include "player/MonsterClassFactory.h"
#include "shell/i18n/i18n.h"

namespace grusk::ItemManager {

namespace {

using B = ItemBonusType;
using I = ItemIdentifier;
using T = ItemType;
using C = ItemCategory;

// Uses the identifier's number directly as row index. A negative number becomes a huge unsigned
// one, so the single upper bound check rejects it too.
const FamilyRow* RowOf(ItemIdentifier id) {
    const auto rows = FamilyRows();
    const auto i = static_cast<size_t>(id);
    return i < rows.size() ? &rows[i] : nullptr;
}

// Asks the class rules whether this class can use such a bonus; Make filters the pool with it.
bool Takes(MonsterClass mc, ItemBonusType kind) {
    return Classes::MonsterClassFactory::ClassSupportsItemBonus(mc, static_cast<int>(kind));
}

// A cap left out is stored as -1 in MaxValue.
ItemBonus Bonus(ItemBonusType kind, int value, int cap = -1) {
    ItemBonus b;
    b.BonusType = kind;
    b.Value = value;
    b.MaxValue = cap;
    return b;
}

// Gives an empty string for an index outside the list, so a translation list that is too short
// yields blank text instead of an invalid read.
std::string At(const std::vector<std::string>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)]
                                                          : std::string();
}

// The identifier must have a row, because the lookup result is dereferenced unchecked.
// CreateWeapon and CreateItemByIdentifier test theirs first, and the other creators pass
// constants.
std::unique_ptr<Item> Make(ItemIdentifier id, ItemType slot, const std::string& prefix,
                           MonsterClass mc, LookGates gates, ItemBonus start) {
    const FamilyRow& f = *RowOf(id);
    auto item = std::make_unique<Item>(slot, f.id, f.category, f.sub);
    const std::vector<std::string> names = i18n::GetList(f.names);
    const std::vector<std::string> descriptions = i18n::GetList(f.descriptions);
    // Order of the looks is level order, so skipping a gated one moves the later ones forward. A
    // ring without the rat look begins with "item_ring_wooden", text index 6.
    for (const LookRow& look : f.looks) {
        if (look.gate == Gate::Rat && !gates.ratPack) continue;
        if (look.gate == Gate::Witch && !gates.witch) continue;
        item->AddLevel(look.text, prefix + At(names, look.text), At(descriptions, look.text),
                       std::string(f.folder) + look.sprite);
    }
    item->SetStartBonus(start);
    // A negative condition admits the entry for every class. Otherwise it names the bonus kind the
    // class must take, such as spell damage for the ring's 5-point entry.
    for (const PoolRow& p : f.pool)
        if (p.onlyForClassTaking < 0 || Takes(mc, static_cast<ItemBonusType>(p.onlyForClassTaking)))
            item->AddShopBonus(Bonus(p.kind, p.value, p.cap));
    return item;
}

// Weapon pools carry no class condition, so INVALID can stand in for the class.
std::unique_ptr<Item> MakeWeapon(ItemIdentifier id, ItemType slot, const std::string& prefix,
                                 LookGates gates) {
    // A staff starts with 5 spell damage where the other weapons start with 1 weapon tile damage.
    const ItemBonus start =
        id == I::Staffs ? Bonus(B::IncreaseSpellDamage, 5) : Bonus(B::IncreaseWeaponTileDamage, 1);
    return Make(id, slot, prefix, MonsterClass::INVALID, gates, start);
}

}  // namespace

std::unique_ptr<Item> CreateJewelry_Ring(MonsterClass mc, LookGates gates) {
    return Make(I::Ring, T::Pet, {}, mc, gates, Bonus(B::IncreaseCoinGain, 10));
}
std::unique_ptr<Item> CreateOffhand_Shield(MonsterClass mc, LookGates gates) {
    return Make(I::Shield, T::Shield, {}, mc, gates, Bonus(B::IncreaseMaxArmor, 1));
}
std::unique_ptr<Item> CreateHead_Metal(MonsterClass mc, LookGates gates) {
    return Make(I::Helmet, T::Helmet, {}, mc, gates, Bonus(B::IncreaseMaxArmor, 1));
}
std::unique_ptr<Item> CreateHead_Mage(MonsterClass mc, LookGates gates) {
    return Make(I::MageHelmet, T::Helmet, {}, mc, gates, Bonus(B::IncreaseMaxArmor, 1));
}
std::unique_ptr<Item> CreateArmor_Metal(MonsterClass mc, LookGates gates) {
    return Make(I::Armor, T::Armor, {}, mc, gates, Bonus(B::IncreaseMaxArmor, 2));
}
// The start bonus depends on the class: 10 spell damage if it takes that kind, otherwise 1 maximum
// armour, so no class begins with a bonus it cannot use.
std::unique_ptr<Item> CreateArmor_Mage(MonsterClass mc, LookGates gates) {
    const ItemBonus start = Takes(mc, B::IncreaseSpellDamage) ? Bonus(B::IncreaseSpellDamage, 10)
                                                              : Bonus(B::IncreaseMaxArmor, 1);
    return Make(I::MageArmor, T::Armor, {}, mc, gates, start);
}
std::unique_ptr<Item> CreateShoes(MonsterClass mc, LookGates gates) {
    return Make(I::Shoes, T::Shoes, {}, mc, gates, Bonus(B::IncreaseMaxArmor, 1));
}

std::unique_ptr<Item> CreateWeapon_Club(ItemType t, const std::string& prefix, MonsterClass,
                                        LookGates gates) {
    return MakeWeapon(I::Club, t, prefix, gates);
}
std::unique_ptr<Item> CreateWeapon_Sword(ItemType t, const std::string& prefix, MonsterClass,
                                         LookGates gates) {
    return MakeWeapon(I::Sword, t, prefix, gates);
}
std::unique_ptr<Item> CreateWeapon_Axe(ItemType t, const std::string& prefix, MonsterClass,
                                       LookGates gates) {
    return MakeWeapon(I::Axe, t, prefix, gates);
}
std::unique_ptr<Item> CreateWeapon_Spear(ItemType t, const std::string& prefix, MonsterClass,
                                         LookGates gates) {
    return MakeWeapon(I::Polearm, t, prefix, gates);
}
std::unique_ptr<Item> CreateWeapon_Dagger(ItemType t, const std::string& prefix, MonsterClass,
                                          LookGates gates) {
    return MakeWeapon(I::Dagger, t, prefix, gates);
}
std::unique_ptr<Item> CreateWeapon_Staff(ItemType t, const std::string& prefix, MonsterClass,
                                         LookGates gates) {
    return MakeWeapon(I::Staffs, t, prefix, gates);
}

// Returns null for an identifier without a row or of a non-weapon family, such as Ring, so that
// Make gets only valid weapons.
std::unique_ptr<Item> CreateWeapon(ItemIdentifier family, ItemType itemType, MonsterClass,
                                   LookGates gates) {
    const FamilyRow* f = RowOf(family);
    if (!f || f->category != C::Weapon) return nullptr;
    const std::string prefix =
        itemType == T::Shield ? i18n::GetByProperty("item_offhand") : std::string();
    return MakeWeapon(family, itemType, prefix, gates);
}

// The slot argument matters for weapons only; the other families set their own. Default gates show
// every look.
std::unique_ptr<Item> CreateItemByIdentifier(ItemType itemType, int ident) {
    if (ident < 0 || ident >= static_cast<int>(FamilyRows().size())) return nullptr;
    const auto id = static_cast<ItemIdentifier>(ident);
    switch (id) {
        case I::Ring:
            return CreateJewelry_Ring(MonsterClass::INVALID);
        case I::Shield:
            return CreateOffhand_Shield(MonsterClass::INVALID);
        case I::Helmet:
            return CreateHead_Metal(MonsterClass::INVALID);
        case I::MageHelmet:
            return CreateHead_Mage(MonsterClass::INVALID);
        case I::Armor:
            return CreateArmor_Metal(MonsterClass::INVALID);
        case I::MageArmor:
            // Passing Mage here, not INVALID, fixes which class the start bonus and the
            // conditional pool entry are decided for.
            return CreateArmor_Mage(MonsterClass::Mage);
        case I::Shoes:
            return CreateShoes(MonsterClass::INVALID);
        default:
            return MakeWeapon(id, itemType, {}, {});
    }
}

std::string_view NamesField(ItemIdentifier family) {
    const FamilyRow* f = RowOf(family);
    return f ? f->names : "";
}
std::string_view DescriptionsField(ItemIdentifier family) {
    const FamilyRow* f = RowOf(family);
    return f ? f->descriptions : "";
}
// Scans all looks because the last is not always the highest: the clubs end on index 6 but reach
// 10. Gives -1 for an unknown family.
int HighestTextIndex(ItemIdentifier family) {
    int highest = -1;
    if (const FamilyRow* f = RowOf(family))
        for (const LookRow& look : f->looks) highest = std::max(highest, look.text);
    return highest;
}

void Retranslate(Item& item) {
    // Both tests are needed: a real shield shares the slot kind but has category Shield, and gets
    // no prefix.
    const std::string prefix = item.itemType == T::Shield && item.category == C::Weapon
                                   ? i18n::GetByProperty("item_offhand")
                                   : std::string();
    // The callback answers with no value for an unknown family, a negative index or an empty name,
    // so a missing translation is never passed on as a blank name.
    item.RestoreLooks(
        [&prefix](ItemIdentifier family, int index) -> std::optional<Item::LookTexts> {
            const FamilyRow* f = RowOf(family);
            if (!f || index < 0) return std::nullopt;
            const std::string name = At(i18n::GetList(f->names), index);
            if (name.empty()) return std::nullopt;
            return Item::LookTexts{prefix + name, At(i18n::GetList(f->descriptions), index)};
        });
}

const std::vector<std::string>& SetNames_Rats() {
    return RatSetLooks();
}

ItemSets GetSet(std::string_view spriteName) {
    return GetSetOfLook(spriteName);
}

}  // namespace grusk::ItemManager
