// The game scene's side of the board effects (turn/effects/): the effect board over the
// scene's controller (refills that fall, the target pick, the quest and the wave's end) and the
// looks of what the effects report (their templates, the missiles' flights, frozen tiles, shaken
// and dealt tiles, the camera shake). It only shows: every number was booked by the rules before an
// event reaches it, and its random looks come from the cosmetic stream.
#pragma once

#include "engine/core/Component.h"
#include "player/GameEvents.h"
#include "scene/SceneTurnPresenter.h"
#include "turn/effects/EffectSupport.h"

namespace grusk {

class ShapesManager;

class SceneEffectBoard final : public EffectBoard {
  public:
    explicit SceneEffectBoard(ShapesManager& sm) : sm_(sm) {}
    int Refill(const std::vector<int>& columns, RefillTiles tiles, bool collapse) override;
    void CalculateScore() override;
    void UpdatePossibleReceivingDamage() override;
    void BeginTargetSelection(TileType type, bool inclusive) override;
    bool TargetSelectionFinished() const override;
    Shape* EndTargetSelection() override;
    eng::Routine CheckQuest() override;
    eng::Routine ShowUnlockedEnemies() override;
    eng::Routine MarkBossAsDefeated() override;

  private:
    ShapesManager& sm_;
};

/// Plays the board effects' looks as their events come, and runs the effects' routines on
/// the scene with the scene's presenter.
class BoardEffectView final : public eng::Component, public EventSink {
  public:
    /// Listens to the controller's events until it goes.
    explicit BoardEffectView(ShapesManager& controller);
    void Emit(const GameEvent& event) override;
    void OnDestroy() override;

    /// The scene's turn with this view's effect board and presenter.
    BoardEffects::EffectRun Run();
    /// Starts an effect's routine here; it stops when the view goes.
    void Play(eng::Routine routine);
    /// The consumable explosive's button: throws one when the Grusk has one and the turn
    /// waits for the player.
    void ThrowConsumableExplosive();

  private:
    void Show(const ev::EffectAtPoint& shown);
    void Throw(const ev::MissileThrown& thrown);
    eng::Vec3 BoardPoint(float row, float column) const;

    ShapesManager& sm_;
    SceneEffectBoard board_;
    SceneTurnPresenter presenter_;
    bool connected_ = false;
};

}  // namespace grusk
