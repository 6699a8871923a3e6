// The passive skills of enemies. Each kind appends its skills when it is configured; the
// board reads a few of them (fear on entering, taunt in the refill weights), the enemy
// phase the rest.
#pragma once

namespace grusk {

enum class SpecialEnemySkills {
    CollectArmor = 0,
    CollectGold = 1,
    HealOthers = 2,
    DestroyPotions = 3,
    Berserk = 4,
    BuffOthers = 5,
    KillUndead = 6,
    ShieldWall = 7,
    Necromancer = 8,
    Undead = 9,
    BurnsPlayerOnHit = 10,
    StealGold = 11,
    Drunkard = 12,
    Bleed = 13,
    InstillFear = 14,
    ShatterShields = 15,
    ShatterSwords = 16,
    PoisonPotions = 17,
    CollectSwords = 18,
    ThrowsWeb = 19,
    WakesEnemies = 20,
    IgnoresArmor = 21,
    Tank = 22,
    Burn = 23,
    BuffAll = 24,
    ReduceTrapDamage = 25,
    BuffArmorAdjacent = 26,
    BuffArmorAll = 27,
    GrowThorns = 28,
    Assassin = 29,
    Disarm = 30,
    Leader = 31,
    Strategist = 32,
    EatsSheep = 33,
    CuresPoison = 34,
    IgnoreArmorDurability = 35,
    ChargedAttack = 36,
    Spikes = 37,
    FullSpikes = 38,
    IncreasedDamageBy25PercentIfNextToNavalCaptain = 39,
    Taunt = 40,
    PreventFlight = 41,
    EatsAdjacentEnemies = 42,
    IncreasedDamageIfAdjacentEnemies = 43,
    ShatterArmor = 44,
};

}  // namespace grusk
