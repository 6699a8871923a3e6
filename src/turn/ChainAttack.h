// The attack of a chain on its enemies: each enemy of the chain, in drawing order, is hit
// with the chain's damage and the Grusk's bonuses, strikes back, and either is protected by
// a tank, survives with the hit's effects, or dies. The dead then rise as undead, give up
// armour to a scavenger, pay back stolen gold and drop chests, tentacles and diamonds. The
// turn flow (TurnFlow.cpp) calls these from its first step; the bookkeeping of one kill
// (`ShapesManager::KilledEnemy`) serves every rule that kills outside a chain as well.
#pragma once

#include <vector>

namespace grusk {

class Enemy;
class ShapesManager;

/// What the Grusk brings to the attack, read once before a chain's attack.
struct AttackValues {
    /// An enemy on the board that will attack is a tank: only tanks can be hit.
    bool tank = false;
    int impalingBonus = 0;
    float criticalChance = 0, criticalFactor = 0;
    int bleedingWounds = 0;
    int carnivoreLevel = 0;
    int splashDamage = 0;
    int weaponPoison = 0;
    int lifeLeech = 0;
    /// In per cent: a draw from [1, 100) at most this stuns.
    int stunChance = 0;
    int crippleValue = 0;
    int bottomRowDamage = 0;
    int armorPiercing = 0;
    /// Armour knocked off an enemy that survives the hit.
    int armorDamage = 0;
    /// In per cent, on top of an enemy's own diamond chance.
    float extraDiamondChance = 0;
    int scavengerLevel = 0;
};

/// What the attack keeps over one chain: its values, the impaled enemies (an enemy may be
/// listed twice) and the health eaten and leeched, given only after every enemy was hit.
struct ChainAttackState {
    AttackValues values;
    std::vector<Enemy*> impaled;
    int healthEaten = 0;
    int healthLeeched = 0;
};

/// The values of the Grusk and the board for a chain's attack (all 0 without a Grusk).
AttackValues ReadAttackValues(const ShapesManager& sm);

/// The chances of a killed enemy's drops, tried in this order until one wins.
struct DropChances {
    float chest = 0, tentacle = 0, diamond = 0;
};
/// A cursed wave halves chests and diamonds and drops no tentacle; a high risk raises the
/// tentacle chance by a fifth, waves 1 and 2 halve it, and it doubles until the Vigrun's
/// first tentacle is earned.
DropChances GetDropChances(const Enemy& enemy, float highRiskBonus, bool cursed,
                           float extraDiamondChance, int currentWave, int earnedTentacles);

}  // namespace grusk
