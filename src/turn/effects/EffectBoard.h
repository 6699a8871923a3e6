// What a board effect asks of the board beyond the turn context: the refill of emptied columns
// (with or without enemies, with or without a collapse), the player's pick of a tile, and the
// score, the quest, the unlocked kinds and the wave's end, which live with the scene's controller
// and the run. The game scene implements it over its controller (`SceneEffectBoard`).
#pragma once

#include <vector>

#include "core/TileType.h"
#include "engine/core/Routine.h"

namespace grusk {

class Shape;

/// Which tiles a refill draws.
enum class RefillTiles { Any, WithoutEnemies };

class EffectBoard {
  public:
    virtual ~EffectBoard() = default;
    /// Collapses the columns (unless `collapse` is false) and fills their empty cells; the
    /// tiles fall. Returns the longest fall in cells.
    virtual int Refill(const std::vector<int>& columns, RefillTiles tiles, bool collapse) = 0;
    virtual void CalculateScore() = 0;
    /// Recomputes what the enemies could deal this turn (the warning of a deadly attack).
    virtual void UpdatePossibleReceivingDamage() = 0;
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
