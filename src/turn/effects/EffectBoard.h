// What a board effect asks of the board beyond its model: new tiles with their views, the
// refill of emptied columns, the chain-of-three guarantee, and the bookkeeping of kills, the
// score, the quest and the wave's end, which live with the scene's controller. The game
// scene implements it over its controller; `PlainEffectBoard` implements it over the model
// alone for tests and benchmarks.
#pragma once

#include <vector>

#include "core/TileType.h"
#include "engine/core/Routine.h"

namespace grusk {

class Enemy;
class Shape;

/// Which tiles a refill draws.
enum class RefillTiles { Any, WithoutEnemies };

class EffectBoard {
  public:
    virtual ~EffectBoard() = default;
    /// A new one-cell tile of that kind in an empty cell (an enemy gets the wave's kind).
    virtual Shape* Place(int row, int column, TileType type) = 0;
    /// Collapses the columns (unless `collapse` is false) and fills their empty cells; the
    /// tiles fall. Returns the longest fall in cells.
    virtual int Refill(const std::vector<int>& columns, RefillTiles tiles, bool collapse) = 0;
    /// Makes sure that a chain of three can be drawn.
    virtual void EnsurePossibleCombination() = 0;
    /// The bookkeeping of a kill outside a chain: Fez and the wave's end for a boss, the
    /// counts, the Grusk's kills; its experience added to `xpGain` for the caller to give.
    virtual void KilledEnemy(Enemy& enemy, int& xpGain) = 0;
    /// The same, with the experience given at once.
    virtual void KilledSingleEnemy(Enemy& enemy) = 0;
    /// Claims a boss's death for its wave without starting the wave's end (the bomb runs it
    /// to its end itself); false when it was counted already.
    virtual bool ClaimBossDefeat(Enemy& boss) = 0;
    virtual void AddFez(int amount) = 0;
    /// What a killed enemy leaves (a chest, tentacle or diamond in its cell): true when
    /// something was placed there.
    virtual bool DropLoot(Enemy& enemy, float highRiskBonus, bool cursed,
                          float extraDiamondChance) = 0;
    virtual void CalculateScore() = 0;
    /// Recomputes what the enemies could deal this turn (the warning of a deadly attack).
    virtual void UpdatePossibleReceivingDamage() = 0;
    /// A chain being drawn through the tile is dropped (the tile moved).
    virtual void DropChainThrough(const Shape& tile) = 0;
    /// The player's pick of a tile of (or, with `inclusive` false, not of) that kind.
    virtual void BeginTargetSelection(TileType type, bool inclusive) = 0;
    virtual bool TargetSelectionFinished() const = 0;
    /// Ends the pick; the tile picked, or null when the pick was aborted (the skill that
    /// asked gets its cooldown back).
    virtual Shape* EndTargetSelection() = 0;
    /// Routines that the effect runs to their end.
    virtual eng::Routine CheckQuest() = 0;
    virtual eng::Routine ShowUnlockedEnemies() = 0;
    virtual eng::Routine MarkBossAsDefeated() = 0;
};

}  // namespace grusk
