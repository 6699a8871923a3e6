// Tile changers: an enemy spoils the tiles beside it. Shields and swords next to it break,
// potions turn to poison or back, a drunkard empties one potion and heals by as many as
// stood beside it, a brute smashes the potions around it, and a druid's thorns creep onto
// the tiles around it. A changed tile is a new tile in the same cell.
#include <algorithm>

#include "enemies/Enemy.h"
#include "engine/core/Random.h"
#include "tile/board/BoardModel.h"
#include "turn/BoardRules.h"
#include "turn/TileChanges.h"
#include "turn/enemyphase/skills/SkillSupport.h"

namespace grusk::EnemySkills {

namespace {

/// Smashes every potion in the ring around the cell; `smashed` receives how many. Returns
/// the distinct columns emptied.
std::vector<int> SmashAdjacentPotions(TurnContext& turn, int row, int col, int& smashed) {
    smashed = 0;
    std::vector<Shape*> potions;
    for (auto [r, c] : RingCells(row, col)) {
        Shape* s = Cells(turn)(r, c);
        if (s && s->Type == TileType::Potion &&
            std::find(potions.begin(), potions.end(), s) == potions.end())
            potions.push_back(s);
    }
    for (Shape* p : potions) EffectAt(turn, EffectPrefab::Smash, *p, 3.0f);
    std::vector<int> columns;
    for (Shape* p : potions) {
        for (int c : p->GetColumns())
            if (std::find(columns.begin(), columns.end(), c) == columns.end()) columns.push_back(c);
        Cells(turn).Remove(p);
        TileChanges::Remove(turn, *p, false);
        Play(turn, SoundEffects::PotionSmashed);
        ++smashed;
    }
    return columns;
}

/// Each tile of the ring that is no enemy and has no thorns grows them with `chance`.
void GrowThornsAround(TurnContext& turn, Enemy& enemy, int row, int col, float chance) {
    std::vector<Shape*> tiles;
    for (auto [r, c] : RingCells(row, col)) {
        Shape* s = Cells(turn)(r, c);
        if (s && s->Type != TileType::Enemy && !s->HasThorns &&
            std::find(tiles.begin(), tiles.end(), s) == tiles.end())
            tiles.push_back(s);
    }
    int grown = 0;
    for (Shape* s : tiles)
        if (turn.random->Value() <= chance && TileChanges::GrowThorns(turn, *s)) ++grown;
    if (grown > 0) LogCount(turn, "combat_log_grow_thorns", grown, CombatLog::Color::Yellow, enemy);
}

/// Every orthogonal neighbour of type `from` becomes `to`; returns how many changed.
int ChangeNeighbours(TurnContext& turn, const SkillCall& call, TileType from, TileType to,
                     bool shake) {
    int changed = 0;
    for (Shape* s : BoardRules::GetTilesAdjacentToOfType(Cells(turn), call.obj, from)) {
        Shape* fresh = ReplaceTile(turn, *s, to);
        if (!fresh) continue;
        ++changed;
        if (shake) Emit(turn.events, ev::TileShaken{fresh, true});
    }
    return changed;
}

void Drink(TurnContext& turn, const SkillCall& call) {
    std::vector<Shape*> potions =
        BoardRules::GetTilesAdjacentToOfType(Cells(turn), call.obj, TileType::Potion);
    const int n = static_cast<int>(potions.size());
    if (n == 0) return;
    Shape* drunk = potions[static_cast<size_t>(turn.random->Range(0, n))];
    ReplaceTile(turn, *drunk, TileType::PotionEmpty);
    call.enemy.HealBy(n);
    LogCount(turn, "combat_log_drunkard", n, CombatLog::Color::Blue, call.enemy);
}

void CurePoison(TurnContext& turn, const SkillCall& call) {
    const int potions =
        ChangeNeighbours(turn, call, TileType::PotionPoison, TileType::Potion, false);
    if (potions > 0)
        LogCount(turn, "combat_log_cured_potions", potions, CombatLog::Color::Blue, call.enemy);
    int enemies = 0;
    for (Shape* s : BoardRules::GetTilesAdjacentToOfType(Cells(turn), call.obj, TileType::Enemy))
        if (Enemy* e = EnemyIn(s); IsTarget(e) && e != &call.enemy && e->CurePoison()) ++enemies;
    if (enemies > 0)
        LogCount(turn, "combat_log_cured_enemies", enemies, CombatLog::Color::Blue, call.enemy);
}

}  // namespace

bool FireTileChanger(TurnContext& turn, SpecialEnemySkills skill, const SkillCall& call,
                     std::vector<int>& result) {
    Enemy& enemy = call.enemy;
    switch (skill) {
        case SpecialEnemySkills::ShatterShields:
            if (int n =
                    ChangeNeighbours(turn, call, TileType::Shield, TileType::ShieldBroken, true))
                LogCount(turn, "combat_log_shattered_shields", n, CombatLog::Color::Blue, enemy);
            return true;
        case SpecialEnemySkills::ShatterSwords:
            if (int n = ChangeNeighbours(turn, call, TileType::Sword, TileType::SwordBroken, true))
                LogCount(turn, "combat_log_shattered_swords", n, CombatLog::Color::Blue, enemy);
            return true;
        case SpecialEnemySkills::PoisonPotions:
            if (int n =
                    ChangeNeighbours(turn, call, TileType::Potion, TileType::PotionPoison, false))
                LogCount(turn, "combat_log_poison_potions", n, CombatLog::Color::Blue, enemy);
            return true;
        case SpecialEnemySkills::CuresPoison:
            CurePoison(turn, call);
            return true;
        case SpecialEnemySkills::Drunkard:
            Drink(turn, call);
            return true;
        case SpecialEnemySkills::DestroyPotions: {
            int smashed = 0;
            auto columns = SmashAdjacentPotions(turn, call.row, call.col, smashed);
            result.insert(result.end(), columns.begin(), columns.end());
            if (smashed > 0)
                LogCount(turn, "combat_log_destroys_potions", smashed, CombatLog::Color::Red,
                         enemy);
            return true;
        }
        case SpecialEnemySkills::GrowThorns:
            GrowThornsAround(turn, enemy, call.row, call.col, enemy.IsBoss() ? 0.4f : 0.2f);
            return true;
        default:
            return false;
    }
}

}  // namespace grusk::EnemySkills
