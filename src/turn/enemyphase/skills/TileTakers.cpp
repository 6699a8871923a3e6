// Tile takers: an enemy reaches into the ring around it and takes one tile of a kind, which
// flies into it and is gone. A shield makes it tougher, a sword stronger; coins and diamonds
// it only keeps. The eaters (Eaters.cpp) take enemies the same way.
#include <algorithm>

#include "enemies/Enemy.h"
#include "engine/core/Random.h"
#include "tile/board/BoardModel.h"
#include "turn/TileChanges.h"
#include "turn/enemyphase/skills/SkillSupport.h"

namespace grusk::EnemySkills {

// Picks one matching tile of the ring at random and returns the columns it covered. An empty
// result means nothing was taken, and the skills below test for that before giving the bonus.
std::vector<int> TakeTileNextTo(TurnContext& turn, TileType type, int row, int col,
                                bool ignoreyourself, int explosionFactor) {
    ShapesArray& shapes = Cells(turn);
    Shape* centre = shapes.At(row, col);
    std::vector<Shape*> found;
    for (auto [r, c] : RingCells(row, col)) {
        Shape* s = shapes(r, c);
        // If the ring meets the tile of the centre cell, ignoreyourself keeps it out. The skills
        // below pass false, as none of them asks for the Enemy type.
        if (!s || s->Type != type || (ignoreyourself && s == centre)) continue;
        // An enemy waiting for the death check is no longer there to be taken.
        if (auto* e = EnemyIn(s); e && !IsTarget(e)) continue;
        // A tile covering two ring cells is listed once, so it is no likelier to be picked than a
        // small one.
        if (std::find(found.begin(), found.end(), s) == found.end()) found.push_back(s);
    }
    if (found.empty()) return {};
    // The upper bound is left out of the draw, so three candidates give index 0, 1 or 2.
    Shape* taken =
        found[static_cast<size_t>(turn.random->Range(0, static_cast<int>(found.size())))];
    // Read while the tile still stands on the board.
    std::vector<int> columns = taken->GetColumns();
    shapes.Remove(taken);
    if (type == TileType::Shield)
        FloatAt(turn, *taken, ev::PaletteColor::ArmorBonus, "floating_reinforced");
    else if (type == TileType::Gold)
        FloatAt(turn, *taken, ev::PaletteColor::GoldBonus, "floating_stolen");

    // The cell is read again after the removal, because the tile taken may have been the centre
    // itself. With nobody there, the tile has nothing to fly into and is removed where it is.
    if (!shapes.At(row, col)) {
        TileChanges::Remove(turn, *taken, false);
        return columns;
    }
    if (auto* e = EnemyIn(taken); e && explosionFactor > 0) {
        // Pushes the health far below zero: factor 2 and MaxHealth 15 give -30. A factor of 0
        // leaves the health as it was.
        e->Health = -(explosionFactor * e->MaxHealth);
        if (e->Config && e->Config->HasBlood() && turn.settings && turn.settings->bloodAndGore)
            Emit(turn.events, ev::BloodSplashed{e});
    }
    // The tile flies into the taker and shrinks away.
    TileChanges::Take(turn, *taken, *centre);
    return columns;
}

namespace {

// Columns are not made unique: a coin and a diamond from the same column list it twice.
void Append(std::vector<int>& to, const std::vector<int>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

bool FireTileTaker(TurnContext& turn, SpecialEnemySkills skill, const SkillCall& call,
                   std::vector<int>& result) {
    Enemy& enemy = call.enemy;
    switch (skill) {
        case SpecialEnemySkills::CollectArmor: {
            auto taken = TakeTileNextTo(turn, TileType::Shield, call.row, call.col, false, 0);
            if (taken.empty()) return true;
            Play(turn, SoundEffects::ArmorCollected);
            enemy.Armor += 1;
            Append(result, taken);
            LogNamed(turn, "combat_log_collects_shield", enemy);
            return true;
        }
        case SpecialEnemySkills::CollectGold: {
            // Two separate takes, so one firing can bring in both a coin and a diamond.
            auto coin = TakeTileNextTo(turn, TileType::Gold, call.row, call.col, false, 0);
            auto diamond = TakeTileNextTo(turn, TileType::Diamond, call.row, call.col, false, 0);
            if (!coin.empty()) {
                Append(result, coin);
                LogNamed(turn, "combat_log_collects_gold", enemy);
            }
            if (!diamond.empty()) {
                Append(result, diamond);
                LogNamed(turn, "combat_log_collects_diamond", enemy);
            }
            return true;
        }
        case SpecialEnemySkills::CollectSwords: {
            auto sword = TakeTileNextTo(turn, TileType::Sword, call.row, call.col, false, 0);
            if (!sword.empty()) {
                Play(turn, SoundEffects::SwordCollected);
                enemy.Damage += 1;
                Append(result, sword);
                LogNamed(turn, "combat_log_collects_sword", enemy);
            }
            // Runs whether or not a plain sword was found; with both in reach one firing adds 1 +
            // 5 = 6 damage.
            auto magic = TakeTileNextTo(turn, TileType::SwordMagic, call.row, call.col, false, 0);
            if (!magic.empty()) {
                Play(turn, SoundEffects::SwordCollected);
                enemy.Damage += 5;
                Append(result, magic);
                LogNamed(turn, "combat_log_collects_magic_sword", enemy);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace grusk::EnemySkills
