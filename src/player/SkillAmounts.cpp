/*
 * Turns a skill level into the amount its effect uses, with no state kept between calls; the three
 * wand formulas pass their base through one shared spell scaling.
 */
#include "player/SkillAmounts.h"

#include <cmath>

namespace grusk::Skill {

namespace {
// The product is taken in floating point and truncated, as the descriptions show it.
int SpellScaled(int base, int spellPercent) {
    // Healing at level 2 with 25 per cent has base 9, so 1.25 * 9 = 11.25 gives 11.
    return static_cast<int>((static_cast<float>(spellPercent) / 100.0f + 1.0f) *
                            static_cast<float>(base));
}
}  // namespace

int ArmorBoostAmount(int level) {
    // Level 3 gives about 6.47 + 6, hence 12.
    return static_cast<int>(std::pow(static_cast<float>(level), 1.7f) + 6.0f);
}

int PotionOfStrengthBonus(int level) {
    return 2 * level + 5;
}

std::pair<int, int> BatCallDamage(int level) {
    return {4 * level + 5, 6 * level + 5};
}

int WandOfHealingAmount(int level, int spellPercent) {
    return SpellScaled(2 * level + 5, spellPercent);
}

int WandOfLightningDamage(int level, int spellPercent) {
    return SpellScaled(5 * level + 5, spellPercent);
}

int WandOfMagicMissileDamage(int level, int spellPercent) {
    return SpellScaled(5 * level + 15, spellPercent);
}

}  // namespace grusk::Skill
