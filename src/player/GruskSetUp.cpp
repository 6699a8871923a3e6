/*
 * Turns the stored choices and unlocks into a ready Monster. SetUpNewGrusk is the entry point and
 * fixes the order: class first, because the item step reads it, then resistances, items, skill
 * list, start bonuses, recalculated maxima and finally the class's own start values. The helpers
 * in the unnamed namespace read preferences and unlocks and tolerate either being null. Each step
 * adds to fields the earlier steps left on the same Monster, so running one twice would count its
 * bonuses twice.
 */
#include "player/GruskSetUp.h"

#include <string>

#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "player/ItemFamilies.h"
#include "player/Monster.h"
#include "player/MonsterClassFactory.h"
#include "progression/Unlockables.h"

namespace grusk {

namespace {

// The fallback covers both a null preference store and a missing key, so callers compare against
// one default in either case.
std::string Pref(const GruskSetUpInput& in, std::string_view key, std::string_view fallback) {
    return in.prefs ? in.prefs->GetString(key, fallback) : std::string(fallback);
}
// Without an unlock state this answers false, the opposite of GatesOf below, which then leaves all
// looks open.
bool Unlocked(const GruskSetUpInput& in, std::string_view feature) {
    return in.unlockables && in.unlockables->hasUnlocked(feature);
}

// In a running Vigrun the rat looks come with "RAT_PACK" and the witch hat with the Witch;
// without an unlock state (no game scene) every look is there.
ItemManager::LookGates GatesOf(const GruskSetUpInput& in) {
    // Default-constructed gates are both true, so a null unlock state leaves them as they are.
    ItemManager::LookGates gates;
    if (in.unlockables) {
        gates.ratPack = in.unlockables->hasUnlocked("RAT_PACK");
        gates.witch = in.unlockables->hasUnlocked(EnemyType::Witch);
    }
    return gates;
}

// Appends nothing, one or several weapons to the list. A main-hand weapon comes from the one
// family chosen, while the off-hand gets a candidate from each unlocked family and leaves the pick
// to the random draw in InitItems.
void AddWeaponsTo(std::vector<std::unique_ptr<Item>>& list, ItemType itemType,
                  const GruskSetUpInput& in) {
    // CreateWeapon ignores its class argument, so this value does not influence the weapon made.
    const MonsterClass mc = MonsterClass::Newbie;
    const ItemManager::LookGates gates = GatesOf(in);
    if (itemType == ItemType::Weapon) {
        struct Family {
            std::string_view key;
            ItemIdentifier id;
        };
        static constexpr Family kFamilies[] = {{"SWORDS", ItemIdentifier::Sword},
                                               {"AXES", ItemIdentifier::Axe},
                                               {"DAGGERS", ItemIdentifier::Dagger},
                                               {"SPEARS", ItemIdentifier::Polearm},
                                               {"STAFFS", ItemIdentifier::Staffs}};
        // Clubs are the default and need no unlock, so they are handled before the table of
        // unlockable families.
        const std::string chosen = Pref(in, "WEAPON", "CLUBS");
        if (chosen == "CLUBS") {
            list.push_back(ItemManager::CreateWeapon(ItemIdentifier::Club, itemType, mc, gates));
            return;
        }
        // The family key doubles as the unlock name: "AXES" must be both the stored choice and an
        // unlocked feature before an axe is added.
        for (const auto& f : kFamilies)
            if (chosen == f.key && Unlocked(in, f.key))
                list.push_back(ItemManager::CreateWeapon(f.id, itemType, mc, gates));
        return;
    }
    if (itemType == ItemType::Shield) {
        // The Club joins the off-hand candidates as soon as this unlock is there. With only "AXES"
        // unlocked besides, the list gains two entries, Club and Axe.
        if (!Unlocked(in, "AMBIDEXTERITY")) return;
        list.push_back(ItemManager::CreateWeapon(ItemIdentifier::Club, itemType, mc, gates));
        if (Unlocked(in, "SWORDS"))
            list.push_back(ItemManager::CreateWeapon(ItemIdentifier::Sword, itemType, mc, gates));
        if (Unlocked(in, "AXES"))
            list.push_back(ItemManager::CreateWeapon(ItemIdentifier::Axe, itemType, mc, gates));
        if (Unlocked(in, "DAGGERS"))
            list.push_back(ItemManager::CreateWeapon(ItemIdentifier::Dagger, itemType, mc, gates));
    }
}

}  // namespace

namespace GruskSetUp {

// Needs the class to be set already, since the class decides bonus pools and the Guardian's fourth
// item.
void InitItems(Monster& g, const GruskSetUpInput& in, eng::Random& random) {
    const MonsterClass mc = g.MonsterClassID;
    const ItemManager::LookGates gates = GatesOf(in);
    std::vector<std::unique_ptr<Item>> list;
    list.push_back(ItemManager::CreateJewelry_Ring(mc, gates));
    if (Pref(in, "OFFHAND", "SHIELD") == "SHIELD")
        list.push_back(ItemManager::CreateOffhand_Shield(mc, gates));
    else
        AddWeaponsTo(list, ItemType::Shield, in);
    AddWeaponsTo(list, ItemType::Weapon, in);
    // One preference governs helmet and body armour together, and any stored value other than
    // "METAL" selects the mage versions of both.
    const bool metal = Pref(in, "ARMOR", "METAL") == "METAL";
    list.push_back(metal ? ItemManager::CreateHead_Metal(mc, gates)
                         : ItemManager::CreateHead_Mage(mc, gates));
    list.push_back(metal ? ItemManager::CreateArmor_Metal(mc, gates)
                         : ItemManager::CreateArmor_Mage(mc, gates));
    list.push_back(ItemManager::CreateShoes(mc, gates));
    // The list must be handed over before the draws below, which pick from it by slot kind.
    g.SetPossibleItems(std::move(list));
    // Slots not filled afterwards stay empty: ring and shoes are only possible items at the start,
    // and so is the off-hand item unless the class is Guardian.
    for (auto& slot : g.items) slot.reset();
    g.items[Monster::kSlotHelmet] = g.TakeRandomPossibleItem(ItemType::Helmet, random);
    g.items[Monster::kSlotArmor] = g.TakeRandomPossibleItem(ItemType::Armor, random);
    g.items[Monster::kSlotWeapon] = g.TakeRandomPossibleItem(ItemType::Weapon, random);
    if (g.GetClass().GetId() == MonsterClass::Guardian)
        g.items[Monster::kSlotShield] = g.TakeRandomPossibleItem(ItemType::Shield, random);
    g.RetranslateItems();
    g.RecalculateItemEffects();
}

// Adds the slot machine's bonuses first, then the bought upgrades, all as increments.
void InitBonus(Monster& g, const GruskSetUpInput& in) {
    auto bonus = [&in](const char* kind) {
        return in.prefs ? in.prefs->GetInt(std::string("BONUS/") + kind, 0) : 0;
    };
    g.Damage_BASE += bonus("DAMAGE");
    // Maximum, current and base health rise together, so the Grusk starts with the bonus filled
    // in. A stored 5 plus one PLUS_10_MAX_HEALTH raises each of the three by 15.
    const int health = bonus("HEALTH");
    g.Health_MAX += health;
    g.Health_ACT += health;
    g.Health_BASE_MAX += health;
    const int armor = bonus("ARMOR");
    g.Armor_BASE += armor;
    g.Armor_MAX += armor;
    g.Armor_ACT += armor;
    g.Gold += bonus("GOLD");
    g.LootValue += bonus("LOOT");
    g.XP += bonus("XP");

    using B = CaveUpgrades::BonusType;
    // This counter is rebuilt from the upgrade list alone, while the other fields keep what they
    // held and grow.
    g.CaveWeaponDamageBonus = 0;
    auto addHealth = [&g](int h) {
        g.Health_MAX += h;
        g.Health_ACT += h;
        g.Health_BASE_MAX += h;
    };
    // A type bought twice is applied twice: two PLUS_5_MAX_HEALTH entries give 10 health.
    for (B type : in.boughtUpgrades) {
        switch (type) {
            case B::PLUS_10_MAX_HEALTH:
                addHealth(10);
                break;
            case B::PLUS_1_WEAPON_DAMAGE:
                g.CaveWeaponDamageBonus += 1;
                break;
            case B::PLUS_2_BASE_DAMAGE:
                g.Damage_BASE += 2;
                break;
            case B::PLUS_5_MAX_HEALTH:
                addHealth(5);
                break;
            case B::PLUS_50_STARTING_GOLD:
                g.Gold += 500;
                break;
            case B::PLUS_10_PERCENT_GOLD:
                g.ExtraGoldPercentage += 0.1f;
                break;
            case B::PLUS_10_PERCENT_LOOT:
                g.ExtraLootPercentage += 0.1f;
                break;
            case B::PLUS_10_PERCENT_XP:
                g.ExtraXPPercentage += 0.1f;
                break;
            case B::PLUS_50_STARTING_XP:
                g.XP += 500;
                break;
            case B::PLUS_IMPROVE_EMERGENCY_POTION_BY_10:
                g.ExtraEmergencyPotionPotency += 10;
                break;
            case B::PLUS_1_ARMOR:
                g.Armor_ACT += 1;
                g.Armor_BASE += 1;
                g.Armor_MAX += 1;
                break;
            case B::ONE_ADDITIONAL_MAGIC_MISSILE:
                g.AdditionalMagicMissiles += 1;
                break;
            case B::POISONED_ARROWS:
                g.ArrowsArePoisonous = true;
                break;
            case B::PLUS_10_PERCENT_SPELL_DAMAGE:
                g.ExtraCaveSpellDamagePercent += 0.1f;
                break;
            default:
                break;  // the other upgrades act elsewhere
        }
    }
}

// Class gold and loot also count in the running totals, which InitBonus does not touch for its own
// gold and loot.
void InitClassBonus(Monster& g) {
    const auto& c = g.GetClass();
    const int gold = static_cast<int>(c.GetStartingGold());
    const int loot = static_cast<int>(c.GetStartingLoot());
    g.Gold += gold;
    g.LootValue += loot;
    g.TotalGold += gold;
    g.TotalLoot += loot;
    g.XP += static_cast<int>(c.GetStartingXP());
    g.Damage_BASE += c.GetAdditionalBaseDamage();
    // Start skills go in before the two calls below, so that effects and cached values are worked
    // out with them included.
    c.ApplyStartSkills(g.skills);
    g.RecalculateSkillEffects();
    g.UpdateCachedSkills();
}

}  // namespace GruskSetUp

void SetUpNewGrusk(Monster& g, const GruskSetUpInput& in, eng::Random& random) {
    // An unknown class key (the equipment screen only writes the six) plays as a Newbie.
    auto cls = Classes::MonsterClassFactory::CreateClass(Pref(in, "CLASS", "NEWBIE"));
    if (cls)
        g.SetClass(std::move(cls));
    else
        g.SetClass(MonsterClass::Newbie);
    for (int r = 0; r < kResistanceCount; ++r) g.SetResistance(static_cast<Resistance>(r), 0);
    GruskSetUp::InitItems(g, in, random);
    g.InitSkillList();
    GruskSetUp::InitBonus(g, in);
    // Runs after items and bonuses so that both can enter the maxima. Current armour is then
    // filled to the new maximum, replacing the value InitBonus left there.
    g.CalculateMaxmiumArmorAndDamage();
    g.Armor_ACT = g.Armor_MAX;
    // The base is taken before the class's start skills are applied, so what those change in
    // maximum health is not copied into it.
    g.Health_BASE_MAX = g.Health_MAX;
    GruskSetUp::InitClassBonus(g);
    g.UpdateCachedSkills();
}

}  // namespace grusk
