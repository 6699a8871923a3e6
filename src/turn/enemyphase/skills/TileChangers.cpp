// Tile changers: an enemy spoils the tiles beside it. Shields and swords next to it break,
// potions turn to poison or back, a drunkard empties one potion and heals by as many as
// stood beside it, a brute smashes the potions around it, and a druid's thorns creep onto
// the tiles around it. A changed tile is a new tile in the same cell.
#include <algorithm>

#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "scene/Colors.h"
#include "scene/ShapesManager.h"
#include "scene/TileView.h"
#include "turn/enemyphase/skills/SkillSupport.h"

namespace grusk {

std::vector<int> ShapesManager::DestroyAdjacentPotions(int fx, int fy, int& fnum) {
    using namespace EnemySkills;
    fnum = 0;
    std::vector<Shape*> potions;
    for (auto [r, c] : RingCells(fy, fx)) {
        Shape* s = shapes(r, c);
        if (s && s->Type == TileType::Potion &&
            std::find(potions.begin(), potions.end(), s) == potions.end())
            potions.push_back(s);
    }
    for (Shape* p : potions) EffectAt(*this, EffectPrefab::Smash, *p, 3.0f);
    std::vector<int> columns;
    for (Shape* p : potions) {
        for (int c : p->GetColumns())
            if (std::find(columns.begin(), columns.end(), c) == columns.end()) columns.push_back(c);
        AbortSelectionIfTileShuffled(p);
        shapes.Remove(p);
        RemoveFromScene(p, false);
        Play(*this, SoundEffects::PotionSmashed);
        ++fnum;
    }
    return columns;
}

void ShapesManager::GrowThornsAdjacentTo(Enemy& enemy, int row, int col, float chance) {
    using namespace EnemySkills;
    std::vector<Shape*> tiles;
    for (auto [r, c] : RingCells(row, col)) {
        Shape* s = shapes(r, c);
        if (s && s->Type != TileType::Enemy && !s->HasThorns &&
            std::find(tiles.begin(), tiles.end(), s) == tiles.end())
            tiles.push_back(s);
    }
    int grown = 0;
    for (Shape* s : tiles)
        if (world().random().Value() <= chance && GrowThornsAtTile(*s)) ++grown;
    if (grown > 0)
        LogCount(*this, "combat_log_grow_thorns", grown, CombatLog::Color::Yellow, enemy);
}

namespace EnemySkills {

namespace {

/// Every orthogonal neighbour of type `from` becomes `to`; returns how many changed.
int ChangeNeighbours(ShapesManager& sm, const SkillCall& call, TileType from, TileType to,
                     bool shake) {
    int changed = 0;
    for (Shape* s : sm.GetTilesAdjacentToOfType(call.obj, from)) {
        Shape* fresh = ReplaceTile(sm, *s, to);
        if (!fresh) continue;
        ++changed;
        if (!shake) continue;
        if (TileView* v = sm.ViewOf(fresh))
            v->SetTween(eng::Tweens::Of(sm.world())
                            .ShakePosition(v->transform(), 1.0f, {0.15f, 0.15f, 0.15f}));
    }
    return changed;
}

void Drink(ShapesManager& sm, const SkillCall& call) {
    std::vector<Shape*> potions = sm.GetTilesAdjacentToOfType(call.obj, TileType::Potion);
    const int n = static_cast<int>(potions.size());
    if (n == 0) return;
    Shape* drunk = potions[static_cast<size_t>(sm.world().random().Range(0, n))];
    ReplaceTile(sm, *drunk, TileType::PotionEmpty);
    call.enemy.HealBy(n);
    LogCount(sm, "combat_log_drunkard", n, CombatLog::Color::Blue, call.enemy);
}

void CurePoison(ShapesManager& sm, const SkillCall& call) {
    const int potions = ChangeNeighbours(sm, call, TileType::PotionPoison, TileType::Potion, false);
    if (potions > 0)
        LogCount(sm, "combat_log_cured_potions", potions, CombatLog::Color::Blue, call.enemy);
    int enemies = 0;
    for (Shape* s : sm.GetTilesAdjacentToOfType(call.obj, TileType::Enemy))
        if (Enemy* e = EnemyIn(s); IsTarget(e) && e != &call.enemy && e->CurePoison()) ++enemies;
    if (enemies > 0)
        LogCount(sm, "combat_log_cured_enemies", enemies, CombatLog::Color::Blue, call.enemy);
}

}  // namespace

bool FireTileChanger(ShapesManager& sm, SpecialEnemySkills skill, const SkillCall& call,
                     std::vector<int>& result) {
    Enemy& enemy = call.enemy;
    switch (skill) {
        case SpecialEnemySkills::ShatterShields:
            if (int n = ChangeNeighbours(sm, call, TileType::Shield, TileType::ShieldBroken, true))
                LogCount(sm, "combat_log_shattered_shields", n, CombatLog::Color::Blue, enemy);
            return true;
        case SpecialEnemySkills::ShatterSwords:
            if (int n = ChangeNeighbours(sm, call, TileType::Sword, TileType::SwordBroken, true))
                LogCount(sm, "combat_log_shattered_swords", n, CombatLog::Color::Blue, enemy);
            return true;
        case SpecialEnemySkills::PoisonPotions:
            if (int n = ChangeNeighbours(sm, call, TileType::Potion, TileType::PotionPoison, false))
                LogCount(sm, "combat_log_poison_potions", n, CombatLog::Color::Blue, enemy);
            return true;
        case SpecialEnemySkills::CuresPoison:
            CurePoison(sm, call);
            return true;
        case SpecialEnemySkills::Drunkard:
            Drink(sm, call);
            return true;
        case SpecialEnemySkills::DestroyPotions: {
            int smashed = 0;
            auto columns = sm.DestroyAdjacentPotions(call.col, call.row, smashed);
            result.insert(result.end(), columns.begin(), columns.end());
            if (smashed > 0)
                LogCount(sm, "combat_log_destroys_potions", smashed, CombatLog::Color::Red, enemy);
            return true;
        }
        case SpecialEnemySkills::GrowThorns:
            sm.GrowThornsAdjacentTo(enemy, call.row, call.col, enemy.IsBoss() ? 0.4f : 0.2f);
            return true;
        default:
            return false;
    }
}

}  // namespace EnemySkills
}  // namespace grusk
