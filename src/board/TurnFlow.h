// The turn of a released chain as a flow of rule steps: each step changes the board and the
// run and reports what happened as events; the flow then waits for a presenter to show
// those events (`co_await presenter.Play(events)`) or for a pause (`presenter.Wait(s)`), and
// goes on. The order of the steps, of their random draws and of the waits belongs to the
// flow; how long a presentation takes, and what it looks like, belongs to the presenter.
// The scene plays the flow with `SceneTurnPresenter`; headless runs and tests play it with
// `InstantPresenter`, whose waits are all zero, through `eng::RunInline`.
#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "player/GameEvents.h"

namespace grusk {

class Shape;
class ShapesManager;

class TurnPresenter {
  public:
    virtual ~TurnPresenter() = default;
    /// Shows the events of one rule step; the flow goes on when the routine ends (at once
    /// for an empty routine).
    virtual eng::Routine Play(std::vector<GameEvent> events) = 0;
    /// A pause of the flow of that many seconds of game time.
    virtual eng::Routine Wait(float seconds) = 0;
};

/// Shows nothing and waits for nothing.
class InstantPresenter final : public TurnPresenter {
  public:
    eng::Routine Play(std::vector<GameEvent>) override { return {}; }
    eng::Routine Wait(float) override { return {}; }
};

/// The turn until the turn rules exist (a stand-in): the chain's tiles leave the board back
/// into the tile pool, the emptied columns collapse and refill with new tiles falling in
/// from above, the flow waits for the fall, the turn advances, the tiles age, a chain of
/// three is made possible and the state returns to None. It gains nothing, attacks nothing
/// and runs no enemy phase; the real resolution replaces these steps and keeps the entry
/// point `ShapesManager::FindMatchesAndCollapse`. The controller's `events` carry what the
/// steps report; `presenter` must outlive the routine.
eng::Routine PlayStandInTurn(ShapesManager& sm, std::vector<Shape*> chain,
                             TurnPresenter& presenter);

// The rule steps of the stand-in turn, each reporting into `events`.

/// Takes the chain's tiles off the board and out of the scene; returns the distinct columns
/// they covered, in the order met.
std::vector<int> TakeChainOffTheBoard(ShapesManager& sm, const std::vector<Shape*>& chain,
                                      EventSink& events);
/// Collapses and refills the columns; reports the fall (0.1 s per row of the longest one).
void RefillColumns(ShapesManager& sm, const std::vector<int>& columns, EventSink& events);
/// The end of a turn: the turn advances, the tiles age, new enemies count one turn older
/// from now on, and a chain of three is made possible.
void EndStandInTurn(ShapesManager& sm);

}  // namespace grusk
