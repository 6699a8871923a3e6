// The game scene's presenter of the turn flow: the tiles of a refill fall to their cells
// for the fall's duration, and the flow's pauses are waits of game time. Everything else of
// a step (sounds, log lines, texts) is played by the scene's listeners as it happens.
#pragma once

#include "turn/TurnFlow.h"

namespace grusk {

class ShapesManager;

class SceneTurnPresenter final : public TurnPresenter {
  public:
    explicit SceneTurnPresenter(ShapesManager& sm) : sm_(sm) {}
    eng::Routine Play(std::vector<GameEvent> events) override;
    eng::Routine Wait(float seconds) override;
    eng::Routine WaitWhile(std::function<bool()> open) override;

  private:
    eng::Routine Fall(ev::TilesFell fell);
    ShapesManager& sm_;
};

}  // namespace grusk
