// The skills that hurt, weaken or remove enemies one by one or by row: mind control, the spike
// trap, banishing, lightning along a chosen row, magic missiles at the strongest, the smash,
// and the two small ones that boost armour and heal by wand. The kills go through the same
// bookkeeping as the chain's (the effect board's `KilledSingleEnemy` and `KilledEnemy`).
#pragma once

#include "turn/effects/EffectSupport.h"

namespace grusk::BoardEffects {

/// The base damage of the spike trap at a skill level: [8e, 16e] with e = 0.5 x level + 1.
std::pair<int, int> SpikeTrapDamage(int level);

/// Each enemy strikes a random orthogonal enemy neighbour once; one without any is stunned.
eng::Routine ForceEnemiesToAttackAdjacentEnemies(EffectRun run);
/// Spikes rise in each cell with chance 1/2: they hurt enemies (half while an enemy that
/// reduces trap damage stands), break swords and shields and burst potions, each with chance
/// 1/4.
eng::Routine TriggerSpikeTrap(EffectRun run, int level);
/// Every enemy that can be banished leaves the board as a kill, without damage.
eng::Routine BanishUndeadAndSummoned(EffectRun run);
/// The player picks an enemy; lightning hurts every enemy of its row.
eng::Routine DamageSelectedRowByLightning(EffectRun run, int damage);
/// One missile, and one more per additional missile of the Grusk, at the strongest enemies;
/// a missile never strikes an enemy that an earlier one of the cast killed.
eng::Routine DamageStrongestEnemyByMagicMissile(EffectRun run, int damage);
/// Every enemy but a boss has its armour (above 1) and damage (from 2) halved.
eng::Routine Smash(EffectRun run);
eng::Routine IncreaseArmorBy(EffectRun run, int boostBy, bool supercharge);
eng::Routine HealMonsterByMagicWand(EffectRun run, int healBy);

}  // namespace grusk::BoardEffects
