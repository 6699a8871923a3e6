// The skills that throw many missiles or blast an area: the volley of arrows, the throwing
// axes, the bat swarm and the 3x3 bomb (thrown as a consumable explosive too). Each keeps the
// turn's state, acts, refills the emptied columns, runs the quest check, makes a chain of
// three possible and puts the state back. A missile's hit is resolved when it lands: the
// landing times are the rules', so a run without a window lands them in the same order.
#pragma once

#include "turn/effects/EffectSupport.h"

namespace grusk::BoardEffects {

/// Where the skill buttons stand, in cells of the board (below its middle): missiles start
/// there.
inline constexpr float kSkillButtonsRow = -3.0f, kSkillButtonsColumn = 2.5f;

/// `numberOfArrows` arrows rain on random points of the board (aimed at an enemy with the
/// Grusk's better-aim chance), each dealing `damageEach` through any armour to the enemy it
/// lands on, poisoning it with chance 1/2 when the arrows are poisonous.
eng::Routine VolleyOfArrows(EffectRun run, int damageEach, int numberOfArrows);
/// Up to `numberOfAxes` axes at the enemies whose armour is below `damageEach`, every one
/// taking an axe before any takes a second; armour counts.
eng::Routine ThrowAxes(EffectRun run, int damageEach, int numberOfAxes);
/// Bats bite each enemy with chance 1/2 for [minDamage, maxDamage] through any armour and
/// stun each survivor with chance 1/2.
eng::Routine BatCall(EffectRun run, int minDamage, int maxDamage);
/// Every tile of a 3x3 square goes (centred on a random enemy, clamped inside the board): a
/// boss takes ten times the weapon tile damage and stays if it lives; blasted valuables give
/// nothing. `fConsumable`: thrown by hand, with its flight first.
eng::Routine NukeRandom3x3Tiles(EffectRun run, bool fConsumable);
/// Uses one consumable explosive (kept with chance 1/4 by the considerate consumer) and
/// throws it; nothing without one or outside the state None. True when it was thrown.
bool ThrowConsumableExplosive(EffectRun run, eng::Routine& thrown);
/// Some enemy on the board has armour below `armor`.
bool HasEnemiesWithArmorBelow(const ShapesArray& board, int armor);

/// The centre (column, row) of a bomb: never on the board's edge.
std::pair<int, int> BombCentre(const EffectRun& run);

}  // namespace grusk::BoardEffects
