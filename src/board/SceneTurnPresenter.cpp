/*
 * Turns a fall reported by the rules into a running animation of the tile views standing in the
 * reported cells.
 */
#include "board/SceneTurnPresenter.h"

#include <algorithm>

#include "board/ShapesManager.h"
#include "board/TileView.h"
#include "board/tile/Shape.h"
#include "engine/core/GameObject.h"

namespace grusk {

eng::Routine SceneTurnPresenter::Play(std::vector<GameEvent> events) {
    // A step reports at most one fall; a step without one is shown by the listeners alone.
    for (GameEvent& e : events)
        if (auto* fell = std::get_if<ev::TilesFell>(&e)) return Fall(std::move(*fell));
    return {};
}

// Takes the event by value, since the list it came from is gone once Play returns while this
// routine may still be running.
eng::Routine SceneTurnPresenter::Fall(ev::TilesFell fell) {
    std::vector<eng::Ref<TileView>> tiles;
    for (const auto& cell : fell.cells)
        if (TileView* v = sm_.ViewOf(sm_.shapes.At(cell.row, cell.column))) {
            // A big tile covers several cells, yet its view must be moved once.
            eng::Ref<TileView> ref = v->gameObject().GetRef<TileView>();
            if (std::find(tiles.begin(), tiles.end(), ref) == tiles.end()) tiles.push_back(ref);
        }
    co_await sm_.MoveAndAnimate(std::move(tiles), fell.seconds);
}

eng::Routine SceneTurnPresenter::Wait(float seconds) {
    co_await eng::WaitSeconds{seconds};
}

}  // namespace grusk
