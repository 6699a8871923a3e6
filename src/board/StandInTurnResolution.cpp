// The turn resolution of a released chain, as a stand-in until the turn rules exist: the
// chain's tiles leave the board back into the tile pool, the emptied columns collapse and
// refill with new tiles falling in from above, the flow waits
// for the fall, the turn advances and the state returns to None. It gains nothing, attacks
// nothing and runs no enemy phase; the real resolution replaces this file and keeps the
// entry point `ShapesManager::FindMatchesAndCollapse`.
#include <algorithm>

#include "board/BoardFiller.h"
#include "board/GameManager.h"
#include "board/RunProgress.h"
#include "board/ShapesManager.h"
#include "board/TileView.h"
#include "board/tile/Shape.h"
#include "core/Constants.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "progression/Achievements.h"

namespace grusk {

eng::Routine ShapesManager::FindMatchesAndCollapse(std::vector<Shape*> totalMatches) {
    IncreaseAgeOfNewEnemies = false;
    std::vector<int> columns;
    for (Shape* s : totalMatches) {
        if (!s) continue;
        if (s->Type == TileType::Chest) OpenChest(*this, *s);
        for (int c : s->GetColumns())
            if (std::find(columns.begin(), columns.end(), c) == columns.end()) columns.push_back(c);
        shapes.Remove(s);
        // Swords and enemies shrink away, the rest go at once; all go back to the pool.
        RemoveFromScene(s, true);
    }
    AlteredShapesInfo info = filler_->FillColumns(columns);
    std::vector<eng::Ref<TileView>> moved;
    for (Shape* s : info.AlteredShapes())
        if (TileView* v = ViewOf(s)) moved.push_back(v->gameObject().GetRef<TileView>());
    co_await MoveAndAnimate(std::move(moved), Constants::MoveAnimationMinDuration *
                                                  static_cast<float>(info.MaxDistance));
    if (gameManager) gameManager->AdvanceTurn();
    if (shapes.IncreaseAges() && achievements)
        achievements->UnlockAchievement(Achievements::NEMESIS);
    IncreaseAgeOfNewEnemies = true;
    if (!filler_->CouldMatchAny3Tiles()) filler_->SpawnNewTilesUntilCombinationPossible();
    SetState(GameState::None);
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
