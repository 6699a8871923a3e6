#include "board/SceneTurnPresenter.h"

#include <algorithm>

#include "board/tile/Shape.h"
#include "board/ShapesManager.h"
#include "engine/core/GameObject.h"

namespace grusk {

eng::Routine SceneTurnPresenter::Play(std::vector<GameEvent> events) {
    // A step reports at most one fall; a step without one is shown by the listeners alone.
    for (GameEvent& e : events)
        if (auto* fell = std::get_if<ev::TilesFell>(&e)) return Fall(std::move(*fell));
    return {};
}

eng::Routine SceneTurnPresenter::Fall(ev::TilesFell fell) {
    std::vector<eng::Ref<Shape>> tiles;
    for (const auto& cell : fell.cells)
        if (Shape* s = sm_.shapes.At(cell.row, cell.column)) {
            eng::Ref<Shape> ref = s->gameObject().GetRef<Shape>();
            if (std::find(tiles.begin(), tiles.end(), ref) == tiles.end()) tiles.push_back(ref);
        }
    co_await sm_.MoveAndAnimate(std::move(tiles), fell.seconds);
}

eng::Routine SceneTurnPresenter::Wait(float seconds) {
    co_await eng::WaitSeconds{seconds};
}

}  // namespace grusk
