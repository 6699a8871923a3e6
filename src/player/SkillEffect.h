// The summed effects of the Grusk's skills, rebuilt by the skill framework whenever a skill
// level changes. The Grusk's derived values read it; a Grusk without skills reads zeros.
#pragma once

namespace grusk::Skill {

struct SkillEffect final {
    int Regeneration = 0;
    int HealthIncrease = 0;
    int BaseDamageIncrease = 0;
    float ArmorTileEfficiencyIncrease = 0;
    float PotionTileEfficiencyIncrease = 0;
    float ArmorDurabilityIncrease = 0;
    int PoisonDamage = 0;
    int SneakAttackBonus = 0;
    float PoisonResistance = 0;  // in per cent
    float MartialArts = 0;
    float BetterAim = 0;
    int XPBonus = 0;
    int Carnivore = 0;
    int RageBonus = 0;
    float ExtraDiamondChance = 0;
    int Scavenger = 0;
    bool CanCollectGoldAfterAttack = false;
    bool IgnoreIncomingArmorPiercing = false;
    // States of single skills that the Grusk's rules ask about.
    bool HasDeathWalker = false;
    bool HasSuperchargedHealth = false;
    /// Berserk forced on (tests, events); the learned skill acts below a tenth of health.
    bool BerserkActive = false;
    bool BerserkLearned = false;
};

}  // namespace grusk::Skill
