// Fleeing on the board: the enemy vanishes in a puff, a chain drawn through it is dropped,
// its tile leaves the board and its columns are refilled at once. Whatever it stole leaves
// with it: a fled enemy pays nothing back.
#include "enemies/Enemy.h"
#include "scene/SceneBehaviourBoard.h"

namespace grusk {

void SceneBehaviourBoard::Flee(Enemy& enemy) {
    if (sm_.combatLog)
        sm_.combatLog->AddNamed(CombatLog::TextType::EnemySkill, "combat_log_enemy_flees",
                                behaviourlook::NameField(enemy), CombatLog::Color::Blue);
    sm_.PlayVanishEffectAt(behaviourlook::PositionOf(sm_, enemy));
    sm_.AbortSelectionIfTileShuffled(&enemy);
    enemy.MarkedForDeletion = true;
    if (sm_.shapes.At(enemy.Row, enemy.Column) == &enemy) sm_.RemoveTile(&enemy);
}

}  // namespace grusk
