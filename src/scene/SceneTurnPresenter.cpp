#include "scene/SceneTurnPresenter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "scene/EnemyStrikeView.h"
#include "scene/ShapesManager.h"
#include "scene/TileView.h"
#include "tile/Shape.h"

namespace grusk {

eng::Routine SceneTurnPresenter::Play(std::vector<GameEvent> events) {
    // The enemy phase hands the step's whole damage to the presenter alone.
    for (const GameEvent& e : events)
        if (const auto* struck = std::get_if<ev::EnemiesStruck>(&e))
            ShowEnemiesStruck(sm_, *struck);
    // A step reports at most one fall; a step without one is shown by the listeners alone.
    for (GameEvent& e : events)
        if (auto* fell = std::get_if<ev::TilesFell>(&e)) return Fall(std::move(*fell));
    return {};
}

eng::Routine SceneTurnPresenter::Fall(ev::TilesFell fell) {
    std::vector<eng::Ref<TileView>> tiles;
    for (const auto& cell : fell.cells)
        if (TileView* v = sm_.ViewOf(sm_.shapes.At(cell.row, cell.column))) {
            eng::Ref<TileView> ref = v->gameObject().GetRef<TileView>();
            if (std::find(tiles.begin(), tiles.end(), ref) == tiles.end()) tiles.push_back(ref);
        }
    co_await sm_.MoveAndAnimate(std::move(tiles), fell.seconds);
}

eng::Routine SceneTurnPresenter::Wait(float seconds) {
    co_await eng::WaitSeconds{seconds};
}

eng::Routine SceneTurnPresenter::WaitWhile(std::function<bool()> open) {
    while (open && open()) co_await eng::NextFrame{};
}

eng::Routine ShapesManager::FindMatchesAndCollapse(std::vector<Shape*> totalMatches) {
    // Only one resolution at a time: the controller starts one only from None or
    // SelectionStarted, and the state stays away from None until the next turn starts.
    SceneTurnPresenter presenter(*this);
    co_await PlayTurn(*this, std::move(totalMatches), presenter);
}

eng::Routine ShapesManager::MoveAndAnimate(std::vector<eng::Ref<TileView>> tiles, float duration) {
    std::vector<eng::Vec3> from;
    for (auto& t : tiles) from.push_back(t ? t->transform().position() : eng::Vec3{});
    auto target = [this](const TileView& v) {
        if (!v.shape) return v.transform().position();
        const Shape& s = *v.shape;
        eng::Vec2 off = s.GetPositionOffset();
        return positionOfShape(s.Row, s.Column) +
               eng::Vec3(off.x * ShapeSize.x, off.y * ShapeSize.y, 0);
    };
    for (float t = 0; t < duration;) {
        co_await eng::NextFrame{};
        t += static_cast<float>(world().clock().deltaTime());
        float k = std::min(1.0f, t / duration);
        for (size_t i = 0; i < tiles.size(); ++i)
            if (TileView* v = tiles[i].get())
                v->transform().SetPosition(eng::Vec3::Lerp(from[i], target(*v), k));
    }
    for (auto& t : tiles)
        if (TileView* v = t.get()) v->transform().SetPosition(target(*v));
}

}  // namespace grusk
