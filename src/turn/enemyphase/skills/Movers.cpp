// Movers rearrange the enemies: a leader draws each distant enemy one cell toward itself
// (diagonally when it must), a strategist sends enemies down a row, lowest first. Both only
// ever swap an enemy with a tile that is no enemy, one cell for one cell, so an enemy that
// covers several cells stays where it is.
#include <algorithm>
#include <cstdlib>

#include "enemies/Enemy.h"
#include "tile/board/BoardModel.h"
#include "turn/enemyphase/skills/SkillSupport.h"

namespace grusk::EnemySkills {

namespace {

int SignOf(int v) {
    return (v > 0) - (v < 0);
}

// A cell an enemy may be swapped into: on the board, holding a tile that is no enemy.
Shape* SwapPartner(TurnContext& turn, int row, int column) {
    Shape* s = Cells(turn).At(row, column);
    return s && s->Type != TileType::Enemy ? s : nullptr;
}

void Moved(TurnContext& turn, const SkillCall& call, int swaps, std::string_view floating,
           std::string_view line) {
    if (swaps == 0) return;
    Play(turn, SoundEffects::ShapeShuffle);
    FloatAt(turn, call.enemy, ev::PaletteColor::Leader, floating);
    LogCount(turn, line, swaps, CombatLog::Color::Blue, call.enemy);
}

void Lead(TurnContext& turn, const SkillCall& call) {
    int swaps = 0;
    for (Shape* s : Cells(turn).GetAllOfType(TileType::Enemy)) {
        Enemy* e = EnemyIn(s);
        if (!IsTarget(e) || e == &call.enemy) continue;
        const int dx = e->Column - call.col, dy = e->Row - call.row;
        if (std::abs(dx) <= 1 && std::abs(dy) <= 1) continue;
        Shape* partner = SwapPartner(turn, e->Row - SignOf(dy), e->Column - SignOf(dx));
        if (partner && SwapCells(turn, *e, *partner)) ++swaps;
    }
    Moved(turn, call, swaps, "floating_leader", "combat_log_leader");
}

void Strategise(TurnContext& turn, const SkillCall& call) {
    std::vector<Shape*> enemies = Cells(turn).GetAllOfType(TileType::Enemy);
    std::stable_sort(enemies.begin(), enemies.end(),
                     [](const Shape* a, const Shape* b) { return a->Row < b->Row; });
    int swaps = 0;
    for (Shape* s : enemies) {
        Enemy* e = EnemyIn(s);
        if (!IsTarget(e) || e == &call.enemy || e->Row == 0 || !e->CanBeMoved) continue;
        Shape* partner = SwapPartner(turn, e->Row - 1, e->Column);
        if (partner && SwapCells(turn, *e, *partner)) ++swaps;
    }
    Moved(turn, call, swaps, "floating_strategist", "combat_log_strategist");
}

}  // namespace

bool FireMover(TurnContext& turn, SpecialEnemySkills skill, const SkillCall& call) {
    switch (skill) {
        case SpecialEnemySkills::Leader:
            Lead(turn, call);
            return true;
        case SpecialEnemySkills::Strategist:
            Strategise(turn, call);
            return true;
        default:
            return false;
    }
}

}  // namespace grusk::EnemySkills
