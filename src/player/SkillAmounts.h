// What an active skill does at a level, as numbers: the amounts its effect is given. The
// wands grow with the Grusk's extra spell damage `spellPercent` (in per cent).
#pragma once

#include <utility>

namespace grusk::Skill {

/// Armour added: trunc(level^1.7 + 6), past the maximum.
int ArmorBoostAmount(int level);
/// The bonus of the next attack.
int PotionOfStrengthBonus(int level);
/// The bats' damage range, both ends included.
std::pair<int, int> BatCallDamage(int level);
int WandOfHealingAmount(int level, int spellPercent);
int WandOfLightningDamage(int level, int spellPercent);
int WandOfMagicMissileDamage(int level, int spellPercent);
/// Each arrow of a volley deals the level; a volley is always this many arrows.
inline constexpr int kVolleyArrows = 72;
/// The Grusk's base damage plus its weapon tile damage, per axe; one axe per level.
inline int ThrowingAxeDamage(int baseDamage, int weaponTileDamage) {
    return baseDamage + weaponTileDamage;
}
/// The Fez a pick of GetSomeFez gives (its level stays 0).
inline constexpr int kFezPerPick = 5;

}  // namespace grusk::Skill
