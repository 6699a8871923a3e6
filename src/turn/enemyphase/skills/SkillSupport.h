// What every skill handler of the enemy phase shares: the neighbourhoods around an enemy's
// anchor cell, the lines the combat log gets, the floating texts and effects at a tile, and
// the two ways a skill changes the board's cells (a tile replaced in place, two one-cell
// tiles swapped). Each family of skills lives in its own file beside this one and answers
// the skills it knows through one `Fire...` function; the dispatcher asks them in turn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/EffectPrefab.h"
#include "core/SoundEffects.h"
#include "core/TileType.h"
#include "enemies/SpecialEnemySkills.h"
#include "engine/core/Math.h"
#include "player/CombatLog.h"
#include "tile/board/ShapesArray.h"

namespace grusk {

class Enemy;
class Shape;
class ShapesManager;

namespace EnemySkills {

/// One firing of a skill: the acting enemy, its anchor cell and its own tile, and the final
/// damage of the strike just before (0 when it did not land).
struct SkillCall {
    int row = 0, col = 0;
    Shape& obj;
    Enemy& enemy;
    int damageDealt = 0;
};

// The families. Each fires `skill` when it is one of its own and returns whether it was;
// columns of tiles it took off the board go into `result`.
bool FireTileTaker(ShapesManager& sm, SpecialEnemySkills skill, const SkillCall& call,
                   std::vector<int>& result);
bool FireEater(ShapesManager& sm, SpecialEnemySkills skill, const SkillCall& call,
               std::vector<int>& result);
bool FireTileChanger(ShapesManager& sm, SpecialEnemySkills skill, const SkillCall& call,
                     std::vector<int>& result);
bool FireOnGrusk(ShapesManager& sm, SpecialEnemySkills skill, const SkillCall& call);
bool FireStrengthening(ShapesManager& sm, SpecialEnemySkills skill, const SkillCall& call);
bool FireWakeOrBanish(ShapesManager& sm, SpecialEnemySkills skill, const SkillCall& call);
bool FireMover(ShapesManager& sm, SpecialEnemySkills skill, const SkillCall& call);

/// The cells of the ring around (row, col), the centre left out, clipped to the board: the
/// column offset is the outer loop, the row offset the inner, each from -1 to 1.
std::vector<std::pair<int, int>> RingCells(int row, int col);

/// The enemy in the cell, or null.
Enemy* EnemyIn(Shape* s);
/// An enemy a skill may still act on: on the board and alive. One killed in this phase waits
/// for the death check and takes no heal, buff, wake or move meanwhile.
bool IsTarget(const Enemy* e);
/// Covers more than one cell.
bool IsBig(const Shape& s);

/// The translation field of the enemy's name ("enemy_<key>_name").
std::string NameField(const Enemy& e);

/// Where the tile is drawn (its cell's centre when it has no view).
eng::Vec3 PositionOf(const ShapesManager& sm, const Shape& s);
/// A floating text at the tile that rises by the usual 0.9 to 1.1.
void FloatAt(ShapesManager& sm, const Shape& s, eng::Color color, const std::string& text);
/// The effect template at the tile, gone after `seconds`.
void EffectAt(ShapesManager& sm, EffectPrefab which, const Shape& s, float seconds);
void Play(ShapesManager& sm, SoundEffects effect);

// Lines of the combat log, of type EnemySkill, the enemies' names in blue.
void LogNamed(ShapesManager& sm, std::string_view field, const Enemy& actor);
void LogCount(ShapesManager& sm, std::string_view field, int count, CombatLog::Color color,
              const Enemy& actor);
void LogPair(ShapesManager& sm, std::string_view field, const Enemy& actor, const Enemy& other);
void LogPairCount(ShapesManager& sm, std::string_view field, int count, CombatLog::Color color,
                  const Enemy& actor, const Enemy& other);

/// A tile changer's change: a new one-cell tile of `to` takes the old tile's cell and its
/// lean; the old one goes back to the pool, and a chain drawn through it is dropped. Returns
/// the new tile.
Shape* ReplaceTile(ShapesManager& sm, Shape& old, TileType to);
/// A mover's swap of two one-cell tiles: they exchange cells and slide to them over 0.5
/// seconds; a chain through either is dropped. False (nothing changes) when either covers
/// more than one cell or is fixed.
bool SwapCells(ShapesManager& sm, Shape& a, Shape& b);

}  // namespace EnemySkills
}  // namespace grusk
