// The spells a casting enemy throws at the board and the Grusk: the ice storm freezes tiles,
// the cone of ice hurts the Grusk and freezes its skills, the whirlwind deals the tiles anew
// and the earthquake breaks swords and shields and smashes potions. Each changes the model at
// once and reports its looks; the enemy phase goes on once their time (the result) has passed.
#pragma once

#include "turn/effects/EffectSupport.h"

namespace grusk::BoardEffects {

/// Each tile that is no enemy freezes with chance 1/5. Returns the seconds its looks take.
float Spell_IceStorm(const EffectRun& run, const Enemy& caster);
/// 5 ice damage through any armour (a death by it is named), and the skills freeze.
float Spell_ConeOfIce(const EffectRun& run, const Enemy& caster);
/// Every movable one-cell tile is dealt to one of the cells those tiles left, so every cell
/// keeps exactly one tile; big and fixed tiles stay.
float Spell_ShuffleAllTiles(const EffectRun& run);
/// Each tile is hit with chance 1/5: a sword or shield breaks, a potion turns to stone
/// (chance 1/5) or bursts; the burst potions' columns refill.
float Spell_Earthquake(const EffectRun& run);

}  // namespace grusk::BoardEffects
