// The skills that change tiles outside a chain: they collect every tile of a family (or the
// tiles that stand alone), turn tiles of one kind into another, repair, enchant, spawn a chain
// tile, freeze, shrink a boss, clear the board for a flight and spawn magic swords. None is a
// turn: the player goes on with the same turn once the effect has put the state back.
#pragma once

#include "enemies/SpecialEnemySkills.h"
#include "turn/effects/EffectSupport.h"

namespace grusk::BoardEffects {

/// The tiles that no neighbour can chain with, but swords, enemies, chests and stones.
eng::Routine CollectSingleTiles(EffectRun run);
/// Every potion, by kind: full, empty, mana, poison.
eng::Routine CollectAllPotions(EffectRun run);
/// Every gold tile, then every diamond.
eng::Routine CollectAllCoins(EffectRun run);
/// Every shield, broken ones too; the armour that does not fit becomes loot.
eng::Routine CollectAllShields(EffectRun run);
/// Each tile of exactly the kind `from` becomes `to` with `chance`, at least `atLeast` of them
/// while the board has any.
eng::Routine TransformTiles(EffectRun run, TileType from, TileType to, float chance, int atLeast);
/// Every broken shield and sword is whole again.
eng::Routine RepairShieldsAndSwords(EffectRun run);
/// The player picks a plain sword; it becomes a magic one.
eng::Routine EnchantASword(EffectRun run);
/// The player picks any tile but an enemy; it becomes a chain tile.
eng::Routine SpawnAChainTile(EffectRun run);
/// Each enemy not immune to ice freezes with chance 1/2 (once per cell it covers), any other
/// tile with chance 1/10.
eng::Routine FreezeEnemiesAndTiles(EffectRun run);
/// A random boss becomes a normal enemy of its kind and its wave counts it beaten.
eng::Routine ShrinkABoss(EffectRun run);
/// The flight's look over the board's middle.
void StartFlightAnimation(const EffectRun& run);
/// Every tile goes without a kill; the new tiles bring no enemy.
eng::Routine RemoveAllShapesWithoutNewMonsters(EffectRun run);
/// The enemies with that skill, or the bosses, shake once each (they stand in the way).
void WiggleEnemiesWithSkill(const EffectRun& run, SpecialEnemySkills skill);
void WiggleTheBoss(const EffectRun& run);
/// `number` random tiles that are no enemy and no magic sword become magic swords; it stops
/// early when the board has no such tile left.
void SpawnMagicSwords(const EffectRun& run, int number);
/// Every tile goes and the empty board is filled anew without a collapse.
eng::Routine RemoveAllShapes(EffectRun run);
/// A random cell's tile becomes a chest (a big tile or an enemy there is left alone).
void CheckAndSpawnChestAtRandomLocation(const EffectRun& run);

}  // namespace grusk::BoardEffects
