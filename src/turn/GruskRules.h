// The Grusk's gains and hits as plain functions over the run: gold, loot, experience,
// health and armour gained (the quest may take gold or loot towards nothing), and damage
// through its armour with the death-walker rule. They need `run.values`; without a Grusk
// nothing is gained and nothing hits. What the player should see and hear goes out as
// events. `GameManager` keeps them under its outward names.
#pragma once

#include "core/DamageType.h"
#include "turn/TurnContext.h"

namespace grusk::GruskRules {

/// The share of gold and loot that the high-risk status adds.
inline constexpr float kHighRiskExtraReward = 0.35f;

bool HasGoldCollectionQuest(const RunContext& run);
bool HasLootCollectionQuest(const RunContext& run);
/// The gold added (0 while the quest keeps the gold).
int AddGold(RunContext& run, int amount);
/// The loot added, the Grusk's extra share included (0 while the quest keeps the loot).
int AddLoot(RunContext& run, int lootGain);
int AddXP(RunContext& run, int amount);
void AddHealth(RunContext& run, int amount);
/// Adds the armour of `amount` shield tiles; returns the shields used.
int AddArmor(RunContext& run, int amount, bool ignoreMaximum);
/// Damage to the Grusk through its armour; true when the Grusk is dead afterwards. Each
/// absorbed point of armour wears away unless a draw of the gameplay stream saves it.
bool DealDamage(RunContext& run, int amount, bool ignoreArmor, DamageType damageType,
                int amountOfDamageIgnoringDurability, bool printCombatLog);
/// Keeps the Grusk at 1 health for the rest of the turn in which the death walker saved it.
void UpdateDeathWalker(RunContext& run);

}  // namespace grusk::GruskRules
