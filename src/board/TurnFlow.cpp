/*
 * Plays a released chain's turn in two rule steps, each recorded as events and then shown by the
 * presenter. The first removes the chain and refills its columns; the second advances the turn,
 * ages the tiles and makes sure a match is possible. The state returns to None only after both
 * have been shown.
 */
#include "board/TurnFlow.h"

#include <algorithm>

#include "board/BoardFiller.h"
#include "board/GameManager.h"
#include "board/RunProgress.h"
#include "board/ShapesManager.h"
#include "board/tile/Shape.h"
#include "core/Constants.h"
#include "progression/Achievements.h"

namespace grusk {

std::vector<int> TakeChainOffTheBoard(ShapesManager& sm, const std::vector<Shape*>& chain,
                                      EventSink& events) {
    std::vector<int> columns;
    for (Shape* s : chain) {
        if (!s) continue;
        if (s->Type == TileType::Chest) OpenChest(sm, *s);
        // A tile may cover several columns, and each is listed once: tiles in columns 2, 3 and 2
        // give 2, 3.
        for (int c : s->GetColumns())
            if (std::find(columns.begin(), columns.end(), c) == columns.end()) columns.push_back(c);
        // Emitted before the removal, while the row and column still name the cell the tile was
        // taken from.
        events.Emit(ev::TileCollected{s->Type, s->Row, s->Column});
        sm.shapes.Remove(s);
        // Swords and enemies shrink away, the rest go at once; all go back to the pool. This
        // happens before the refill, which takes its new tiles from that pool.
        sm.RemoveFromScene(s, true);
    }
    return columns;
}

void RefillColumns(ShapesManager& sm, const std::vector<int>& columns, EventSink& events) {
    AlteredShapesInfo info = sm.filler().FillColumns(columns);
    ev::TilesFell fell;
    fell.cells.reserve(info.AlteredShapes().size());
    for (const Shape* s : info.AlteredShapes()) fell.cells.push_back({s->Row, s->Column});
    fell.rows = info.MaxDistance;
    // The longest fall sets the time for all: 3 rows take 0.3 seconds.
    fell.seconds = Constants::MoveAnimationMinDuration * static_cast<float>(info.MaxDistance);
    events.Emit(fell);
}

void EndStandInTurn(ShapesManager& sm) {
    if (sm.gameManager) sm.gameManager->AdvanceTurn();
    if (sm.shapes.IncreaseAges()) sm.events.Emit(ev::AchievementEarned{Achievements::NEMESIS});
    // Set before the possible spawn below, so enemies made there already come under it.
    sm.IncreaseAgeOfNewEnemies = true;
    if (!sm.filler().CouldMatchAny3Tiles()) sm.filler().SpawnNewTilesUntilCombinationPossible();
}

eng::Routine PlayStandInTurn(ShapesManager& sm, std::vector<Shape*> chain,
                             TurnPresenter& presenter) {
    std::vector<GameEvent> shown;
    {
        // The block ends the recorder before the wait, so it covers this step alone.
        EventRecorder step(sm.events);
        // Cleared before the refill, which therefore runs with the flag off; EndStandInTurn sets
        // it again.
        sm.IncreaseAgeOfNewEnemies = false;
        RefillColumns(sm, TakeChainOffTheBoard(sm, chain, sm.events), sm.events);
        shown = step.Take();
    }
    co_await presenter.Play(std::move(shown));
    {
        EventRecorder step(sm.events);
        EndStandInTurn(sm);
        shown = step.Take();
    }
    co_await presenter.Play(std::move(shown));
    sm.SetState(GameState::None);
}

}  // namespace grusk
