/*
 * Holds the loot rows and answers two questions about them: which row to offer at random, and
 * which row a stored identifier means. InitLists fills the lists from one table and has to run
 * before the lookups can find its rows. A lookup picks the list by item category through ListOf,
 * then either filters and draws from it or searches it by identifier. The results are pointers
 * into the lists' own vectors, so they last only as long as those vectors are not changed.
 */
#include "items/LootManager.h"

#include "engine/core/Random.h"
#include "items/Item.h"

namespace grusk {

void LootUpgradeList::AddUpgrade(const std::string& transId, const std::string& icon,
                                 LootBonusType bonusType, int value, ItemSubCategory requiredSub) {
    LootBonus b;
    b.transId = transId;
    b.icon = icon;
    b.type = bonusType;
    b.value = value;
    b.requiredSubCategory = requiredSub;
    // Has to follow the assignment of transId, from which the title and description are looked up.
    b.Retranslate();
    // Growing the vector can move its rows, which invalidates pointers handed out earlier by
    // GetRandomBonus or GetBonus.
    powerUps.push_back(std::move(b));
}

// Tests a row against the Grusk's current totals. Some kinds add the row's value before comparing,
// others look at the present total alone. Kinds without a case have no limit beyond what the class
// accepts.
bool LootUpgradeList::CanBeSelected(const LootBonus& bonus, const LootRuleContext& g) {
    if (g.classAccepts && !g.classAccepts(bonus.type)) return false;
    const float v = static_cast<float>(bonus.value);
    switch (bonus.type) {
        case LootBonusType::Luck:
            // The row's own value is not added, so a total just below the wave's limit still lets
            // the row through.
            return g.goldTileEfficiency < ItemBonus::GetMaxGainValueForWave(g.wave);
        case LootBonusType::StunChance:
            // With a row of 5, a total of 45 reaches exactly 50 and passes, while 46 does not.
            return g.stunChance + v <= 50;
        case LootBonusType::DeflectChance:
            return g.deflectChance <= 0.1f;
        case LootBonusType::PoisonResistance:
            // The total is a fraction and the row's value a percentage, hence the division: a row
            // of 5 adds 0.05, so 0.8 becomes 0.85 and passes, while 0.9 becomes 0.95 and fails.
            return g.poisonResistance + v / 100.0f <= 0.9f;
        case LootBonusType::BleedResistance:
            return g.bleedResistance + v / 100.0f <= 0.9f;
        case LootBonusType::ReduceCooldowns:
            return g.cooldownReduction == 0;
        case LootBonusType::IgnoreThorns:
            return !g.protectedFromThorns;
        case LootBonusType::IncreaseConsumableCapacity:
            return g.maximumNumberOfConsumables < 3;
        case LootBonusType::BlockProjectiles:
            // Two limits apply: 50 for the sum, and a level limit on the present total alone. With
            // rows of 5, a total of 0 passes at level 1 (0 < 4), a total of 5 needs level 2 (5 <
            // 8) and a total of 10 needs level 3 (10 < 12).
            return g.blockProjectilesChance + bonus.value <= 50 &&
                   g.blockProjectilesChance < 4 * g.level;
        case LootBonusType::DisruptSpells:
            return g.disruptChance + bonus.value <= 50;
        default:
            return true;
    }
}

// Collects the fitting rows first and draws once among them, so rejected rows cost no extra draws
// and do not skew the odds.
const LootBonus* LootUpgradeList::GetRandomBonus(ItemSubCategory sub, const LootRuleContext& grusk,
                                                 eng::Random& random) const {
    if (powerUps.empty()) return nullptr;
    std::vector<const LootBonus*> eligible;
    for (const LootBonus& b : powerUps) {
        if (!CanBeSelected(b, grusk)) continue;
        // None on either side matches everything. Armour of subcategory Robes skips the Plate rows
        // but keeps those without a requirement, such as loot_health.
        if (sub != ItemSubCategory::None && b.requiredSubCategory != ItemSubCategory::None &&
            b.requiredSubCategory != sub)
            continue;
        eligible.push_back(&b);
    }
    if (eligible.empty()) return nullptr;
    // Relies on Range leaving out its upper bound: with three rows the index must be 0, 1 or 2.
    // The empty case has to be handled before this, as it has no valid index.
    return eligible[static_cast<size_t>(random.Range(0, static_cast<int>(eligible.size())))];
}

// Identifiers hold only kind and value, so they can repeat within a list. The weapon list has
// Cripple with value 1 for Sharp, Pointy and Long, and the Sharp row is found for all three
// because it was added first.
const LootBonus* LootUpgradeList::GetBonus(std::string_view ident) const {
    for (const LootBonus& b : powerUps)
        if (b.GetIdentifier() == ident) return &b;
    return nullptr;
}

void LootManager::InitLists() {
    // Without this guard a second call would append every row again, doubling the lists and moving
    // rows that callers may still point to.
    if (initialized_) return;
    initialized_ = true;
    using K = LootBonusType;
    using S = ItemSubCategory;
    // One table serves all six lists because each row names its target by a pointer to member.
    // Kind and value also form the row's identifier: raising Spikes from 1 to 2 would leave a
    // stored "Spikes-1" without a match in that list.
    struct Row {
        LootUpgradeList LootManager::*list;
        const char* transId;
        const char* icon;
        K kind;
        int value;
        S required;
    };
    // List by list in the order shield, armour, head, weapon, special, shoe.
    const Row rows[] = {
        {&LootManager::ShieldUpgrades, "loot_spikes", "item_loot_spikes", K::Spikes, 1, S::None},
        {&LootManager::ShieldUpgrades, "loot_stun", "item_loot_stun", K::StunChance, 5, S::None},
        {&LootManager::ShieldUpgrades, "loot_deflect", "item_loot_deflect", K::DeflectChance, 5,
         S::None},
        {&LootManager::ShieldUpgrades, "loot_shield_bash", "item_loot_shield_bash",
         K::IncreasedBaseDamage, 2, S::None},
        {&LootManager::ShieldUpgrades, "loot_block_projectiles", "item_loot_block_projectiles",
         K::BlockProjectiles, 5, S::None},
        {&LootManager::ArmorUpgrades, "loot_health", "item_loot_heart", K::HealthIncrease, 5,
         S::None},
        {&LootManager::ArmorUpgrades, "loot_fannypack", "fannypack", K::IncreaseConsumableCapacity,
         1, S::None},
        {&LootManager::ArmorUpgrades, "loot_spikes", "item_loot_spikes", K::Spikes, 1, S::Plate},
        {&LootManager::ArmorUpgrades, "loot_deflect", "item_loot_deflect", K::DeflectChance, 2,
         S::Plate},
        {&LootManager::ArmorUpgrades, "loot_spell_damage", "item_loot_power_crystal",
         K::IncreaseSpellDamage, 10, S::Robes},
        {&LootManager::ArmorUpgrades, "loot_cooldown", "item_loot_cooldown_reduction",
         K::ReduceCooldowns, 1, S::Robes},
        {&LootManager::ArmorUpgrades, "loot_padded_gloves", "padded_gloves", K::IgnoreThorns, 1,
         S::None},
        {&LootManager::HeadUpgrades, "loot_spikes", "item_loot_spikes", K::Spikes, 1, S::None},
        {&LootManager::HeadUpgrades, "loot_deflect", "item_loot_deflect", K::DeflectChance, 2,
         S::None},
        {&LootManager::HeadUpgrades, "loot_spell_damage", "item_loot_power_crystal",
         K::IncreaseSpellDamage, 10, S::None},
        {&LootManager::WeaponUpgrades, "loot_leech", "item_loot_leech", K::LifeLeech, 1, S::None},
        {&LootManager::WeaponUpgrades, "loot_splash", "item_loot_splash_damage", K::SplashDamage, 1,
         S::Blunt},
        {&LootManager::WeaponUpgrades, "loot_splash", "item_loot_splash_damage", K::SplashDamage, 1,
         S::Sharp},
        {&LootManager::WeaponUpgrades, "loot_stun", "item_loot_stun", K::StunChance, 5, S::Blunt},
        {&LootManager::WeaponUpgrades, "loot_cripple", "item_loot_cripple", K::Cripple, 1,
         S::Sharp},
        {&LootManager::WeaponUpgrades, "loot_cripple", "item_loot_cripple", K::Cripple, 1,
         S::Pointy},
        {&LootManager::WeaponUpgrades, "loot_cripple", "item_loot_cripple", K::Cripple, 2,
         S::Blunt},
        {&LootManager::WeaponUpgrades, "loot_cripple", "item_loot_cripple", K::Cripple, 1, S::Long},
        {&LootManager::WeaponUpgrades, "loot_serrated_edge", "item_loot_serrated_edge",
         K::BleedingWound, 1, S::Pointy},
        {&LootManager::WeaponUpgrades, "loot_serrated_edge", "item_loot_serrated_edge",
         K::BleedingWound, 1, S::Long},
        {&LootManager::WeaponUpgrades, "loot_serrated_edge", "item_loot_serrated_edge",
         K::BleedingWound, 1, S::Sharp},
        {&LootManager::WeaponUpgrades, "loot_poison", "item_loot_poison", K::PoisonDamage, 2,
         S::Pointy},
        {&LootManager::WeaponUpgrades, "loot_poison", "item_loot_poison", K::PoisonDamage, 1,
         S::Sharp},
        {&LootManager::WeaponUpgrades, "loot_pommel_blade", "item_loot_pommel_blade",
         K::PommelBlade, 4, S::None},
        {&LootManager::WeaponUpgrades, "loot_impale", "item_loot_impale", K::Impale, 5, S::Long},
        {&LootManager::SpecialUpgrades, "loot_luck", "item_loot_luck", K::Luck, 10, S::None},
        {&LootManager::SpecialUpgrades, "loot_poison_resistance", "item_loot_poison_resistance",
         K::PoisonResistance, 5, S::None},
        {&LootManager::SpecialUpgrades, "loot_bleeding_resistance", "item_loot_bleed_resistance",
         K::BleedResistance, 5, S::None},
        {&LootManager::SpecialUpgrades, "loot_spell_damage", "item_loot_power_crystal",
         K::IncreaseSpellDamage, 10, S::None},
        {&LootManager::SpecialUpgrades, "loot_disruption", "item_loot_disrupt", K::DisruptSpells,
         10, S::None},
        {&LootManager::ShoeUpgrades, "loot_luck", "item_loot_luck", K::Luck, 10, S::None},
        {&LootManager::ShoeUpgrades, "loot_deflect", "item_loot_deflect", K::DeflectChance, 1,
         S::None},
        {&LootManager::ShoeUpgrades, "loot_speed", "item_loot_speed", K::SpeedBonus, 1, S::None},
    };
    // Table order becomes list order, which decides both the first match in GetBonus and the row
    // that a given random index hits.
    for (const Row& r : rows)
        (this->*r.list).AddUpgrade(r.transId, r.icon, r.kind, r.value, r.required);
}

// Rewrites the texts in place, so row pointers stay valid and identifiers, which hold no
// translated text, do not change. A new list has to be added here as well as in ListOf and
// RowCount.
void LootManager::Retranslate() {
    for (LootUpgradeList* l : {&HeadUpgrades, &WeaponUpgrades, &ShieldUpgrades, &ArmorUpgrades,
                               &SpecialUpgrades, &ShoeUpgrades})
        for (LootBonus& b : l->powerUps) b.Retranslate();
}

// Goes by category and not by slot type; a ring, for instance, has category Jewelry and so draws
// from SpecialUpgrades.
const LootUpgradeList* LootManager::ListOf(ItemCategory category) const {
    switch (category) {
        case ItemCategory::Weapon:
            return &WeaponUpgrades;
        case ItemCategory::Armor:
            return &ArmorUpgrades;
        case ItemCategory::Shield:
            return &ShieldUpgrades;
        case ItemCategory::Helmet:
            return &HeadUpgrades;
        case ItemCategory::Jewelry:
            return &SpecialUpgrades;
        case ItemCategory::Shoes:
            return &ShoeUpgrades;
    }
    // Reached only by a category value that has no case above; callers must be ready for null.
    return nullptr;
}

// Null can mean two things: the category has no list, or no row in its list passed the filters.
const LootBonus* LootManager::GetRandomBonusFor(ItemCategory category, ItemSubCategory sub,
                                                const LootRuleContext& grusk,
                                                eng::Random& random) const {
    const LootUpgradeList* list = ListOf(category);
    return list ? list->GetRandomBonus(sub, grusk, random) : nullptr;
}

// Searches only the list of the item's category. This matters because shield, armour and head each
// have a Spikes row of value 1, which share one identifier. The item's subcategory is not
// compared.
const LootBonus* LootManager::GetBonusFor(const Item& item, std::string_view identifier) const {
    const LootUpgradeList* list = ListOf(item.category);
    return list ? list->GetBonus(identifier) : nullptr;
}

// Rows repeated for several subcategories count separately, so loot_cripple alone adds four.
size_t LootManager::RowCount() const {
    return HeadUpgrades.powerUps.size() + WeaponUpgrades.powerUps.size() +
           ShieldUpgrades.powerUps.size() + ArmorUpgrades.powerUps.size() +
           SpecialUpgrades.powerUps.size() + ShoeUpgrades.powerUps.size();
}

}  // namespace grusk
