/*
 * Turns a fixed table into upgrade objects grouped by category and sells them for tentacles. An
 * upgrade reads its two flags when it is built and writes them when it changes, so two lists built
 * from the same store do not follow each other's later changes. A sale goes through the shop,
 * which checks the flags and the price before it lets the upgrade record itself as bought. With a
 * null store the same calls work in memory: flags start clear, holdings start at zero and nothing
 * is written.
 */
#include "progression/CaveUpgrades.h"

#include "engine/core/Prefs.h"
#include "progression/Fez.h"
#include "shell/i18n/i18n.h"

namespace grusk::CaveUpgrades {

namespace {
// A flag's name is one of these prefixes plus the row's key, such as "CAVE_AVAIL_FROGS" and
// "CAVE_BOUGHT_FROGS". Changing a prefix or a key makes flags stored under the old name read as
// not set.
constexpr const char* kAvail = "CAVE_AVAIL_";
constexpr const char* kBought = "CAVE_BOUGHT_";
constexpr const char* kTentacles = "TENTACLES";

// Exactly 1 counts as set; an absent key reads as 0, and a null store gives false for any key.
bool IsSet(const eng::Prefs* prefs, const std::string& key) {
    return prefs && prefs->GetInt(key, 0) == 1;
}

// `category` is an index into `kCategories`, `key` names the stored flags, and `title` is the
// translation field from which the description's field is also derived. Key and title may differ,
// as in the AUTOMATIC_POTION_CONSUMPTION row, so neither can be worked out from the other.
struct Row {
    int category;
    const char* key;
    const char* title;
    int cost;
    BonusType type;
    const char* sprite;
};

using CaveBonus = BonusType;
// Rows stay grouped by ascending category: the flat list walks category by category, so it matches
// table order only while the groups are unbroken. Several rows may share one bonus type, so a type
// does not identify a row; the key does.
constexpr Row kUpgrades[] = {
    {0, "COOKING_POT", "cave_upgrade_cooking_pot", 10, CaveBonus::PLUS_10_MAX_HEALTH,
     "cooking_pot"},
    {0, "SPICE_SHELF", "cave_upgrade_spice_shelf", 5, CaveBonus::PLUS_5_MAX_HEALTH, "spice_shelf"},
    {0, "RAT_ON_A_STICK", "cave_upgrade_rat_on_a_stick", 5, CaveBonus::PLUS_5_MAX_HEALTH,
     "rat_on_a_stick"},
    {0, "GRANDMAS_RECIPE", "cave_upgrade_grandmas_recipe", 5,
     CaveBonus::PLUS_IMPROVE_EMERGENCY_POTION_BY_10, "grandmas_recipe"},
    {0, "FROGS", "cave_upgrade_frogs", 15, CaveBonus::POISONED_ARROWS, "frog"},
    {0, "AUTOMATIC_POTION_CONSUMPTION", "cave_upgrade_drinking_straw", 10,
     CaveBonus::AUTOMATIC_POTION_CONSUMPTION, "straw"},
    {1, "GRINDSTONE", "cave_upgrade_grindstone", 10, CaveBonus::PLUS_1_WEAPON_DAMAGE, "grindstone"},
    {1, "TRAINING_DUMMY", "cave_upgrade_training_dummy", 10, CaveBonus::PLUS_2_BASE_DAMAGE,
     "training_dummy"},
    {1, "DUMBBELLS", "cave_upgrade_dumbbells", 10, CaveBonus::PLUS_2_BASE_DAMAGE, "dumbbells"},
    {1, "ANVIL", "cave_upgrade_anvil", 10, CaveBonus::PLUS_1_ARMOR, "anvil"},
    {1, "BELLOWS", "cave_upgrade_bellows", 10, CaveBonus::PLUS_1_ARMOR, "bellows"},
    {2, "INHERITANCE_LAWS", "cave_upgrade_inheritance_laws", 10, CaveBonus::PLUS_50_STARTING_GOLD,
     "inheritance_laws"},
    {2, "INVESTMENT", "cave_upgrade_investment", 20, CaveBonus::PLUS_10_PERCENT_GOLD,
     "investments"},
    {2, "SCALES", "cave_upgrade_scales", 20, CaveBonus::PLUS_10_PERCENT_GOLD, "scales"},
    {2, "BEFRIEND_CHIEF", "cave_upgrade_befriend_chief", 5, CaveBonus::CHEAPER_QUEST_ABORT,
     "befriend_chief"},
    {2, "CLAW", "cave_upgrade_claw", 15, CaveBonus::TENTACLE_CLAW, "claw"},
    {2, "MIRROR", "cave_upgrade_mirror", 10, CaveBonus::STUN_UPON_BOSS_KILL, "mirror"},
    {3, "REPAIR_KIT", "cave_upgrade_repair_kit", 20, CaveBonus::PLUS_10_PERCENT_LOOT, "repair_kit"},
    {3, "BUSINESS_TACTICS", "cave_upgrade_business_tactics", 20, CaveBonus::BETTER_EXCHANGE_RATES,
     "art_of_the_deal"},
    {3, "COIN_EXCHANGE", "cave_upgrade_coin_exchange", 40, CaveBonus::PLUS_10_PERCENT_GOLD,
     "coin_exchange"},
    {3, "HNEFATAFL", "cave_upgrade_hnefatafl", 20, CaveBonus::PLUS_2_BASE_DAMAGE, "hnefatafl"},
    {4, "FAIRY_TALES", "cave_upgrade_fairy_tales", 10, CaveBonus::PLUS_50_STARTING_XP,
     "fairy_tales"},
    {4, "MAGIC_MISSILE_AND_I", "cave_upgrade_magic_missile_and_i", 20,
     CaveBonus::ONE_ADDITIONAL_MAGIC_MISSILE, "magic_missile"},
    {4, "SCAVENGE_MAP", "cave_upgrade_scavenge_map", 15, CaveBonus::SCAVENGE_MORE_FEZES, "map"},
    {4, "SCAVENGE_POTIONS", "cave_upgrade_scavenge_powerpotions", 30,
     CaveBonus::SCAVENGE_HIGHER_FREQUENCY, "powerpotions"},
    {4, "RUNE_STONES", "cave_upgrade_runestones", 10, CaveBonus::PLUS_10_PERCENT_SPELL_DAMAGE,
     "runes"},
    {5, "CRYSTAL_BALL", "cave_upgrade_crystal_ball", 10, CaveBonus::SHOW_WAVE, "crystal_ball"},
    {5, "WARNING_SYSTEM", "cave_upgrade_alarm_system", 10, CaveBonus::REROLL_WAVE, "alarm_system"},
    {5, "CALTROPS", "cave_upgrade_caltrops", 12, CaveBonus::DAMAGE_NEW_ENEMIES, "caltrops"},
};

// The position here is the category number used in the rows, so reordering these names moves whole
// groups of upgrades under another title.
constexpr const char* kCategories[] = {
    "cave_upgrade_category_kitchen",  "cave_upgrade_category_armory",
    "cave_upgrade_category_treasury", "cave_upgrade_category_trading_post",
    "cave_upgrade_category_library",  "cave_upgrade_category_defenses"};
}  // namespace

// Members are initialized in the order the class declares them, which puts both flag reads before
// `Key` takes the string by move. Declaring `Key` ahead of the flags would make them look up a
// moved-from key.
Upgrade::Upgrade(std::string titleField, int cost, std::string key, BonusType type,
                 std::string spriteName, eng::Prefs* prefs)
    : Cost(cost),
      Unlocked(IsSet(prefs, kAvail + key)),
      Bought(IsSet(prefs, kBought + key)),
      Key(std::move(key)),
      Type(type),
      SpriteName(std::move(spriteName)),
      TitleField(std::move(titleField)),
      prefs_(prefs) {
    // Runs in the body because it needs `TitleField` already filled.
    Retranslate();
}

// Both texts come from one field: "cave_upgrade_frogs" gives the title and
// "cave_upgrade_frogs_description" the description. The strings are copies made at this moment, so
// after a language change they stay as they were until this is called again.
void Upgrade::Retranslate() {
    Title = i18n::GetByProperty(TitleField);
    Description = i18n::GetByProperty(TitleField + "_description");
}

// Sets the value without flushing, so that a caller can change several flags and save once.
void Upgrade::Store(const char* prefix, bool value) {
    if (!prefs_) return;
    prefs_->SetInt(prefix + Key, value ? 1 : 0);
}

void Upgrade::Unlock() {
    Unlocked = true;
    Store(kAvail, true);
    if (prefs_) prefs_->Save();
}

// Does not look at `Unlocked` or at any price; `CaveShop::Buy` makes those checks before calling
// it.
void Upgrade::Purchased() {
    Bought = true;
    Store(kBought, true);
    if (prefs_) prefs_->Save();
}

// Both flags are written before the single save, so one flush covers the pair.
void Upgrade::Reset() {
    Unlocked = Bought = false;
    Store(kBought, false);
    Store(kAvail, false);
    if (prefs_) prefs_->Save();
}

std::vector<UpgradeCategory> InitUpgrades(eng::Prefs* prefs) {
    std::vector<UpgradeCategory> categories;
    for (const char* field : kCategories)
        categories.push_back({i18n::GetByProperty(field), field, {}});
    // The category number indexes the vector unchecked, so it must stay within 0 to 5, and the
    // categories must all exist before the first row is added.
    for (const Row& r : kUpgrades)
        categories[static_cast<size_t>(r.category)].AddUpgrade(
            Upgrade(r.title, r.cost, r.key, r.type, r.sprite, prefs));
    return categories;
}

std::vector<Upgrade> InitUpgradesShallow(eng::Prefs* prefs) {
    std::vector<Upgrade> all;
    // The temporary returned by `InitUpgrades` lives until the loop ends, so its upgrades can be
    // moved out instead of copied.
    for (auto& c : InitUpgrades(prefs))
        for (auto& u : c.Upgrades) all.push_back(std::move(u));
    return all;
}

// Takes the type alone, so rows that share a type get the same text.
std::string GetUpgradeText(BonusType type) {
    // The number picks the plural form, which lets two bonuses share one field: the two max health
    // types both use "cave_upgrade_increase_max_health", once with 10 and once with 5.
    auto plural = [](const char* field, int n) { return i18n::GetPlurals(field).Get(n); };
    switch (type) {
        case CaveBonus::PLUS_10_MAX_HEALTH:
            return plural("cave_upgrade_increase_max_health", 10);
        case CaveBonus::PLUS_1_WEAPON_DAMAGE:
            return plural("cave_upgrade_increase_weapon_damage", 1);
        case CaveBonus::PLUS_2_BASE_DAMAGE:
            return plural("cave_upgrade_increase_base_damage", 2);
        case CaveBonus::PLUS_5_MAX_HEALTH:
            return plural("cave_upgrade_increase_max_health", 5);
        case CaveBonus::PLUS_50_STARTING_GOLD:
            return plural("cave_upgrade_increase_starting_gold", 500);
        case CaveBonus::PLUS_10_PERCENT_GOLD:
            return plural("cave_upgrade_gain_additional_gold_percent", 10);
        case CaveBonus::PLUS_10_PERCENT_LOOT:
            return plural("cave_upgrade_gain_additional_loot_percent", 10);
        case CaveBonus::PLUS_10_PERCENT_XP:
            return plural("cave_upgrade_gain_additional_xp_percent", 10);
        case CaveBonus::PLUS_50_STARTING_XP:
            return plural("cave_upgrade_increase_starting_xp", 500);
        case CaveBonus::PLUS_IMPROVE_EMERGENCY_POTION_BY_10:
            return plural("cave_upgrade_improve_emergency_potion", 10);
        case CaveBonus::REROLL_WAVE:
            return i18n::GetByProperty("cave_upgrade_reroll_wave");
        case CaveBonus::SHOW_WAVE:
            return i18n::GetByProperty("cave_upgrade_show_wave");
        case CaveBonus::DAMAGE_NEW_ENEMIES:
            return i18n::GetByProperty("cave_upgrade_damage_new_enemies");
        case CaveBonus::PLUS_1_ARMOR:
            return plural("cave_upgrade_armor", 1);
        case CaveBonus::BETTER_EXCHANGE_RATES:
            return i18n::GetByProperty("cave_upgrade_better_exchange_rates");
        case CaveBonus::CHEAPER_QUEST_ABORT:
            return plural("cave_upgrade_reduce_quest_reroll_costs", 2);
        case CaveBonus::TENTACLE_CLAW:
            return i18n::GetByProperty("cave_upgrade_collect_tentacles");
        case CaveBonus::ONE_ADDITIONAL_MAGIC_MISSILE:
            return i18n::GetByProperty("cave_upgrade_additional_magic_missile");
        case CaveBonus::POISONED_ARROWS:
            return i18n::GetByProperty("cave_upgrade_poisoned_arrows");
        case CaveBonus::SCAVENGE_MORE_FEZES:
            return i18n::GetByProperty("cave_upgrade_scavenge_extra_fezes");
        case CaveBonus::SCAVENGE_HIGHER_FREQUENCY:
            return i18n::GetByProperty("cave_upgrade_scavenge_higher_frequency");
        case CaveBonus::STUN_UPON_BOSS_KILL:
            return i18n::GetByProperty("cave_upgrade_stun_after_boss");
        case CaveBonus::PLUS_10_PERCENT_SPELL_DAMAGE:
            return plural("cave_upgrade_increase_spell_damage", 10);
        case CaveBonus::AUTOMATIC_POTION_CONSUMPTION:
            return i18n::GetByProperty("cave_upgrade_automatic_potion");
    }
    // Reached by a value that no case names. Without a default label, a compiler can still warn
    // when a new bonus type lacks its case.
    return i18n::GetByProperty("cave_upgrade_unknown_bonus");
}

CaveShop::CaveShop(eng::Prefs* prefs) : prefs_(prefs) {
    if (prefs_) {
        AvailableTentacles = prefs_->GetInt(kTentacles, 0);
        AvailableFezes = Fez::Read(*prefs_);
    }
}

// Expects `AvailableTentacles` to hold its new value already, while the Fez change arrives as a
// signed amount.
void CaveShop::Store(int fezChange) {
    if (!prefs_) {
        AvailableFezes += fezChange;
        return;
    }
    // Set before `Fez::Add` because that call does the save: one flush then carries both
    // currencies. If the screen shows 100 Fez while 120 are stored, a change of +5 leaves 125 in
    // both places.
    prefs_->SetInt(kTentacles, AvailableTentacles);
    // The Fez store owns its total: the change is added to what is stored now.
    AvailableFezes = Fez::Add(*prefs_, fezChange);
}

// At the normal rate one tentacle yields 5 Fez, at the better rate 10. Buying that tentacle back
// costs 50 or 40, so a round trip loses Fez at either rate.
bool CaveShop::ConvertTentacles(bool betterRates) {
    if (!CanConvertTentacles()) return false;
    AvailableTentacles -= 1;
    Store(FezResultForTentacle(betterRates));
    return true;
}

// Holding exactly the price is enough: 40 Fez at the better rate leave 0 and add one tentacle.
bool CaveShop::ConvertFezes(bool betterRates) {
    if (!CanConvertFezes(betterRates)) return false;
    AvailableTentacles += 1;
    Store(-FezCostForTentacles(betterRates));
    return true;
}

// The order of the checks decides the answer when several apply: an upgrade not yet found reports
// NotFound even if the tentacles are also too few. A price equal to the holding passes, so 15
// tentacles buy a 15 tentacle upgrade and leave 0.
CaveShop::Purchase CaveShop::Buy(Upgrade& upgrade) {
    if (!upgrade.Unlocked) return Purchase::NotFound;
    if (upgrade.Bought) return Purchase::AlreadyBought;
    if (AvailableTentacles < upgrade.Cost) return Purchase::TooFewTentacles;
    upgrade.Purchased();
    AvailableTentacles -= upgrade.Cost;
    // Writes the tentacles directly instead of through `Store`, since a purchase leaves the Fez
    // alone.
    if (prefs_) {
        prefs_->SetInt(kTentacles, AvailableTentacles);
        prefs_->Save();
    }
    return Purchase::Bought;
}

}  // namespace grusk::CaveUpgrades
