// The attack of a chain on its enemies: each enemy of the chain, in drawing order, is hit
// with the chain's damage and the Grusk's bonuses, strikes back, and either is protected by
// a tank, survives with the hit's effects, or dies. The dead then rise as undead, give up
// armour to a scavenger, pay back stolen gold and drop chests, tentacles and diamonds. The
// turn flow (TurnFlow.cpp) calls these from its first step; the bookkeeping of one kill
// (`turn::KillEnemy`, turn/Kills.h) serves every rule that kills outside a chain as well.
#pragma once

#include <string_view>
#include <vector>

namespace grusk {

class Enemy;
class Shape;
class ShapesArray;
struct RunContext;
struct TurnContext;

/// The chain's damage against each enemy, all bonuses included, and which bonuses took part
/// (the speed bonus and the demon's share are parts of `Damage`).
struct DamageSummary {
    int Damage = 0;
    bool Hacking = false;
    bool Slashing = false;
    int SpeedBonus = 0;
    int Demon = 0;
    bool MartialArts = false;
};

/// What the damage summary reads of the Grusk and the run, once at its start.
struct DamageInputs {
    int weaponTileDamage = 0, baseDamage = 0, waveExtraDamage = 0, rageBonus = 0, speedBonus = 0,
        bonusForNextAttack = 0, slashingBonus = 0, hackingBonus = 0;
    float martialArtsFactor = 0;
    bool possessed = false;
};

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

/// The damage inputs of the Grusk and the run (all 0 without a Grusk).
DamageInputs ReadDamageInputs(const RunContext& run);
/// The damage summary of the tiles in chain order (missing entries skipped).
DamageSummary ComputeDamage(const std::vector<Shape*>& chain, bool includeSpeedBonus,
                            const DamageInputs& inputs);
/// Every tile lies in the row of the first.
bool IsSlashingChain(const std::vector<Shape*>& chain);
/// Every later tile lies in the column of the first, strictly below it.
bool IsHackingChain(const std::vector<Shape*>& chain);

/// The translation field of the enemy's kind's name ("enemy_<key>_name"), kept for the
/// program's life (log events carry it as a view); empty for a kind without one.
std::string_view LogNameField(const Enemy& enemy);

/// The impaling test of one chain enemy: when the next tile of the chain is an enemy right
/// above or below it, both are appended to `impaled`.
void CheckImpaling(const std::vector<Shape*>& chain, std::vector<Enemy*>& impaled, Enemy& enemy);
/// Enemies of the chain left, right, above and below the tile (a tile met twice counts
/// twice).
int CountChainedNeighbours(const ShapesArray& shapes, const std::vector<Shape*>& chain,
                           const Shape& shape);

/// The values of the Grusk and the board for a chain's attack (all 0 without a Grusk).
AttackValues ReadAttackValues(const TurnContext& turn);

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
