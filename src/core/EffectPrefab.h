// The names of the game scene's effect templates, in the order of `PrefabManager::prefabs`.
// The order is fixed within the build: every user names its effect here instead of by a
// bare index. The rules name them in the effects they report; only the scene makes them.
#pragma once

namespace grusk {

enum class EffectPrefab {
    EnemyStunned = 0,
    MagicMissile = 1,
    MagicExplosion = 2,
    Whirlwind = 3,
    RowLightning = 4,
    EnemyBleeding = 5,
    ChainHit = 6,
    SpikeTrap = 7,
    Frozen = 8,
    Thaw = 9,
    Blizzard = 10,
    FallingRock = 11,
    AchievementBurst = 12,
    UnlockGlow = 13,
    ThrownAxe = 14,
    BoostBurst = 15,
    Smash = 16,
    ArmorGiven = 17,
    AchievementStars = 18,
    Shrink = 19,
    Thorns = 20,
    ThornsRemoved = 21,
    EnemySkill = 22,
    JesterLaugh = 23,
    ArrowVolley = 24,
    Arrow = 25,
    ConeOfIce = 26,
    Unused = 27,
    EnemyPoisoned = 28,
    KillXp = 29,
    EnemyClaw = 30,
    EnemySlash = 31,
    RowLightningStrike = 32,
    BanishUndead = 33,
    CooldownLowered = 34,
    UndeadRise = 35,
    PotionDrunk = 36,
    CarriedItemGained = 37,
    AcidArrow = 38,
    AcidSplash = 39,
    EnemyThrow = 40,
    BigEnemyArrival = 41,
    AcidSpit = 42,
    Nuke = 43,
    ChainGold = 44,
    WandHeal = 45,
    GnomeSparks = 46,
    WobblingArrow = 47,
    ThrownDynamite = 48,
    Bats = 49,
    Flight = 50,
    DestroyRock = 51,
};

inline constexpr int kEffectPrefabCount = 52;

}  // namespace grusk
