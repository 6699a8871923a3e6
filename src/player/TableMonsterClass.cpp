/*
 * Answers a class's rules from the values in `row_` and keeps no other state: the row's enums pick
 * the branch, its lists and bit mask name what is refused, and its gains are added to the
 * `Monster`. Whatever a list or the mask does not name is allowed. Level-ups and start skills
 * change their argument in place, so a repeated call adds again.
 */
#include "player/TableMonsterClass.h"

#include <algorithm>

#include "player/Monster.h"
#include "progression/Unlockables.h"

namespace grusk::Classes {

void iMonsterClass::LevelUp(Monster& monster) const {
    monster.Health_BASE_MAX += GetLevelUpHealth();
}

// Does not build on the base version: `GetLevelUpHealth` returns the same row value, so a row with
// 8 health would give 16.
void TableMonsterClass::LevelUp(Monster& monster) const {
    monster.Health_BASE_MAX += row_.levelUpHealth;
    monster.Damage_BASE += row_.levelUpBaseDamage;
    monster.Armor_BASE += row_.levelUpBaseArmor;
}

void TableMonsterClass::ApplyStartSkills(
    std::vector<std::unique_ptr<Skill::iSkill>>& skills) const {
    for (auto& skill : skills) {
        if (!skill) continue;
        const auto& starts = row_.startSkills;
        if (std::find(starts.begin(), starts.end(), skill->skillType) != starts.end())
            skill->IncreaseLevel();
    }
}

int TableMonsterClass::GetMinimumOfSelectionLength(TileType type) const {
    switch (row_.shortChains) {
        case ShortChainRule::SwordsAndEnemies:
            return IsSwordFamily(type) || type == TileType::Enemy ? 2 : 3;
        case ShortChainRule::Valuables:
            return IsValuable(type) ? 2 : 3;
        case ShortChainRule::None:
            break;
    }
    return 3;
}

namespace {
bool Lists(const std::array<std::string_view, 5>& list, std::string_view key) {
    // Unused list entries are empty texts, so without the first test an empty key would match one
    // and be refused.
    return !key.empty() && std::find(list.begin(), list.end(), key) != list.end();
}
}  // namespace

bool TableMonsterClass::CanUseWeapon(std::string_view key) const {
    return !Lists(row_.unusableWeapons, key);
}
bool TableMonsterClass::CanUseArmor(std::string_view key) const {
    return !Lists(row_.unusableArmor, key);
}
bool TableMonsterClass::CanUseOffhand(std::string_view key) const {
    return !Lists(row_.unusableOffhand, key);
}

bool TableMonsterClass::CanUseLootBonus(LootBonusType type) const {
    auto n = static_cast<int>(type);
    // Keeps the shift within the 32 bits of the mask; a type outside it is accepted. A mask of 5
    // (binary 101) refuses types 0 and 2.
    if (n < 0 || n >= 32) return true;
    return ((row_.refusedLootBonuses >> n) & 1u) == 0;
}

bool TableMonsterClass::GetsUnlocked(Unlockables& u) const {
    const auto& s = u.statsCounter;
    switch (row_.unlock) {
        case UnlockRule::Always:
            return true;
        case UnlockRule::BestWaveAbove4:
            // Wave 5 is the first that unlocks.
            return s.MaximumWave > 4;
        case UnlockRule::ThousandKillsAndTwentyBosses:
            return s.TotalKills >= 1000 && s.TotalBossKills >= 20;
        case UnlockRule::WandsAndClothes:
            return u.hasUnlocked("WANDS") && u.hasUnlocked("MAGICAL_CLOTHES");
        case UnlockRule::DaggersAndAmbidexterity:
            return u.hasUnlocked("DAGGERS") && u.hasUnlocked("AMBIDEXTERITY");
        case UnlockRule::ArmorValue20:
            return s.HighestArmorValue >= 20;
    }
    return false;
}

}  // namespace grusk::Classes
