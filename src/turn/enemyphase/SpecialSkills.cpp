// The skill dispatcher: right after its strike, an enemy's passive skills fire in the order
// of its skill list (a skill the kind gave twice fires twice). Each family of skills answers
// for its own (enemyphase/skills/); skills that act elsewhere (in the chain attack, the
// refill weights, on entering the board) do nothing here. The columns of every tile taken
// off the board come back so the attack step can refill them.
#include "enemies/Enemy.h"
#include "tile/board/BoardModel.h"
#include "turn/enemyphase/skills/SkillSupport.h"

namespace grusk::EnemySkills {

std::vector<int> FireSkills(TurnContext& turn, int row, int col, Shape& obj, Enemy& enemy,
                            int damageDealt) {
    std::vector<int> result;
    // An enemy that is no longer where it was handed over (eaten, gone) fires nothing.
    if (Cells(turn).At(row, col) != &obj || &obj != static_cast<Shape*>(&enemy)) return result;
    const SkillCall call{row, col, obj, enemy, damageDealt};
    // A copy: a skill never changes the list, but the walk must not depend on that.
    const std::vector<SpecialEnemySkills> skillList = enemy.skills;
    for (SpecialEnemySkills skill : skillList) {
        (void)(FireTileTaker(turn, skill, call, result) || FireEater(turn, skill, call, result) ||
               FireTileChanger(turn, skill, call, result) || FireOnGrusk(turn, skill, call) ||
               FireStrengthening(turn, skill, call) || FireWakeOrBanish(turn, skill, call) ||
               FireMover(turn, skill, call));
    }
    // What the chain being drawn would do may have changed with the board.
    if (!turn.board->chain.empty()) Emit(turn.events, ev::ChainPreviewChanged{false});
    return result;
}

}  // namespace grusk::EnemySkills
