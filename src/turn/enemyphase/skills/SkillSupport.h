// What every skill handler of the enemy phase shares: the neighbourhoods around an enemy's
// anchor cell, the lines the combat log gets, the floating texts and effects at a tile, and
// the two ways a skill changes the board's cells (a tile replaced in place, two one-cell
// tiles swapped). Each family of skills lives in its own file beside this one and answers
// the skills it knows through one `Fire...` function; the dispatcher (`FireSkills`) asks
// them in turn. All of it runs over the turn context and reports its looks as events.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "core/EffectPrefab.h"
#include "core/SoundEffects.h"
#include "core/TileType.h"
#include "enemies/SpecialEnemySkills.h"
#include "player/CombatLog.h"
#include "player/GameEvents.h"
#include "tile/board/ShapesArray.h"
#include "turn/TurnContext.h"

namespace grusk {

class Enemy;
class Shape;

namespace EnemySkills {

/// One firing of a skill: the acting enemy, its anchor cell and its own tile, and the final
/// damage of the strike just before (0 when it did not land).
struct SkillCall {
    int row = 0, col = 0;
    Shape& obj;
    Enemy& enemy;
    int damageDealt = 0;
};

/// The skills of an enemy that just struck (anchor cell `row`, `col`; `obj` its own tile),
/// in the order of its skill list. Returns the columns of the tiles they took off the
/// board, duplicates possible.
std::vector<int> FireSkills(TurnContext& turn, int row, int col, Shape& obj, Enemy& enemy,
                            int damageDealt);

// The families. Each fires `skill` when it is one of its own and returns whether it was;
// columns of tiles it took off the board go into `result`.
bool FireTileTaker(TurnContext& turn, SpecialEnemySkills skill, const SkillCall& call,
                   std::vector<int>& result);
bool FireEater(TurnContext& turn, SpecialEnemySkills skill, const SkillCall& call,
               std::vector<int>& result);
bool FireTileChanger(TurnContext& turn, SpecialEnemySkills skill, const SkillCall& call,
                     std::vector<int>& result);
bool FireOnGrusk(TurnContext& turn, SpecialEnemySkills skill, const SkillCall& call);
bool FireStrengthening(TurnContext& turn, SpecialEnemySkills skill, const SkillCall& call);
bool FireWakeOrBanish(TurnContext& turn, SpecialEnemySkills skill, const SkillCall& call);
bool FireMover(TurnContext& turn, SpecialEnemySkills skill, const SkillCall& call);

/// Takes a random tile of that type from the ring around (row, col), skipping the centre
/// tile itself when `ignoreyourself`; a taken enemy is overkilled `explosionFactor` times
/// its maximum health. Returns the columns of the taken tile (empty when none).
std::vector<int> TakeTileNextTo(TurnContext& turn, TileType type, int row, int col,
                                bool ignoreyourself, int explosionFactor);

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

/// The board's grid.
ShapesArray& Cells(TurnContext& turn);

/// A floating text at the tile that rises by the usual 0.9 to 1.1 (`straightUp`: by 1).
void FloatAt(TurnContext& turn, const Shape& s, ev::PaletteColor color, std::string_view field,
             int number = 0, bool straightUp = false);
/// The effect template at the tile, gone after `seconds`.
void EffectAt(TurnContext& turn, EffectPrefab which, const Shape& s, float seconds);
void Play(TurnContext& turn, SoundEffects effect);

// Lines of the combat log, of type EnemySkill, the enemies' names in blue.
void LogNamed(TurnContext& turn, std::string_view field, const Enemy& actor);
void LogCount(TurnContext& turn, std::string_view field, int count, CombatLog::Color color,
              const Enemy& actor);
void LogPair(TurnContext& turn, std::string_view field, const Enemy& actor, const Enemy& other);
void LogPairCount(TurnContext& turn, std::string_view field, int count, CombatLog::Color color,
                  const Enemy& actor, const Enemy& other);

/// A tile changer's change: a new one-cell tile of `to` takes the old tile's cell and its
/// lean; the old one goes, and a chain drawn through it is dropped. Returns the new tile.
Shape* ReplaceTile(TurnContext& turn, Shape& old, TileType to);
/// A mover's swap of two one-cell tiles: they exchange cells and slide to them over 0.5
/// seconds; a chain through either is dropped. False (nothing changes) when either covers
/// more than one cell or is fixed.
bool SwapCells(TurnContext& turn, Shape& a, Shape& b);

}  // namespace EnemySkills
}  // namespace grusk
