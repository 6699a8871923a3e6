// The attack step of the enemy phase over the turn context (EnemyAttacks.cpp).
#pragma once

#include "turn/TurnContext.h"

namespace grusk {

/// Every awake enemy acts on the Grusk: it charges, is distracted or strikes, then fires its
/// special skills; the board is refilled and the strikes reach the Grusk in two lumps.
/// Returns the damage of the strikes dealt (0 when none).
int EnemiesStrike(TurnContext& turn);

}  // namespace grusk
