/*
 * Turns what an enemy asks or reports into a grid lookup, an event or a quest counter. Each call
 * fetches the turn context anew through `context_`, so no pointer to a board or a sink is kept
 * between calls.
 */
#include "turn/ContextEnemyBoard.h"

#include "enemies/EnemyConfig.h"
#include "player/GameEvents.h"
#include "tile/board/BoardModel.h"
#include "turn/BoardRules.h"
#include "turn/GameValues.h"

namespace grusk {

bool ContextEnemyBoard::HasOrthogonalNeighbourOfKind(const Enemy& enemy, EnemyType kind) const {
    const TurnContext turn = context_();
    if (!turn.board) return false;
    for (Shape* s :
         BoardRules::GetTilesAdjacentToOfType(turn.board->shapes, enemy, TileType::Enemy))
        if (const Enemy* e = BoardRules::AsEnemy(s); e && e->TypeOfEnemy == kind) return true;
    return false;
}

// The amount lost goes unused: only `killed` picks the cry, and an enemy without a Config makes no
// sound.
void ContextEnemyBoard::Hurt(const Enemy& enemy, int, bool killed) {
    if (!enemy.Config) return;
    const SoundEffects cry =
        killed ? enemy.Config->GetDeathSound() : enemy.Config->GetDamagedSound();
    Emit(context_().events, ev::Sound{cry, ev::SoundChannel::Combat, true});
}

void ContextEnemyBoard::BossKilledWithOneHit() {
    if (GameValues* values = context_().values) ++values->questValues.killedBossWithOneHit;
}

void ContextEnemyBoard::AchievementEarned(std::string_view code) {
    Emit(context_().events, ev::AchievementEarned{code});
}

}  // namespace grusk
