// The skill dispatcher: right after its strike, an enemy's passive skills fire in the order
// of its skill list (a skill the kind gave twice fires twice). Each family of skills answers
// for its own (enemyphase/skills/); skills that act elsewhere (in the chain attack, the
// refill weights, on entering the board) do nothing here. The columns of every tile taken
// off the board come back so the attack step can refill them.
#include "enemies/Enemy.h"
#include "scene/ShapesManager.h"
#include "turn/enemyphase/skills/SkillSupport.h"

namespace grusk {

std::vector<int> ShapesManager::HandleEnemiesSpecialSkills(int row, int col, Shape& obj,
                                                           Enemy& enemy, int damageDealt) {
    using namespace EnemySkills;
    std::vector<int> result;
    // An enemy that is no longer where it was handed over (eaten, gone) fires nothing.
    if (shapes.At(row, col) != &obj || &obj != static_cast<Shape*>(&enemy)) return result;
    const SkillCall call{row, col, obj, enemy, damageDealt};
    // A copy: a skill never changes the list, but the walk must not depend on that.
    const std::vector<SpecialEnemySkills> skillList = enemy.skills;
    for (SpecialEnemySkills skill : skillList) {
        (void)(FireTileTaker(*this, skill, call, result) || FireEater(*this, skill, call, result) ||
               FireTileChanger(*this, skill, call, result) || FireOnGrusk(*this, skill, call) ||
               FireStrengthening(*this, skill, call) || FireWakeOrBanish(*this, skill, call) ||
               FireMover(*this, skill, call));
    }
    // What the chain being drawn would do may have changed with the board.
    if (!selectedPieces.empty()) RefreshPreview();
    return result;
}

}  // namespace grusk
