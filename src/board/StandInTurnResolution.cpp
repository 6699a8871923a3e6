// The turn resolution of a released chain, as a stand-in until the turn rules exist: the
// stand-in turn of TurnFlow.h, played with the scene's presenter. The real resolution
// replaces the flow's steps and keeps this entry point.
#include <algorithm>

#include "board/BoardFiller.h"
#include "board/GameManager.h"
#include "board/SceneTurnPresenter.h"
#include "board/ShapesManager.h"
#include "board/TileView.h"
#include "board/tile/Shape.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "player/Monster.h"
#include "progression/Achievements.h"

namespace grusk {

namespace {

// Until the turn rules exist, a chain's enemies take the Grusk's damage plus its swords'
// through their armour; only the killed ones leave the board with the chain.
std::vector<Shape*> HitChainEnemies(ShapesManager& sm, std::vector<Shape*> chain, bool& hit) {
    int damage = sm.monster ? sm.monster->Damage_ACT : 0;
    for (const Shape* s : chain)
        if (s && s->IsSword(true)) damage += sm.monster ? sm.monster->GetWeaponTileDamage() : 1;
    std::erase_if(chain, [&](Shape* s) {
        auto* e = dynamic_cast<Enemy*>(s);
        if (e) hit = true;
        return e && !e->DealDamage(damage, 0);
    });
    return chain;
}

}  // namespace

eng::Routine ShapesManager::FindMatchesAndCollapse(std::vector<Shape*> totalMatches) {
    SceneTurnPresenter presenter(*this);
    bool hit = false;
    std::vector<Shape*> leaving = HitChainEnemies(*this, std::move(totalMatches), hit);
    if (hit) co_await presenter.Wait(timings.DamageAnimationDuration);
    co_await PlayStandInTurn(*this, std::move(leaving), presenter);
    // Status effects tick as the tiles age; the enemies they killed leave now.
    if (std::vector<int> freed = CheckIfEnemiesKilledThroughSomeEffect(); !freed.empty()) {
        FillThoseColumnsWithRandomTiles(freed);
        if (!filler().CouldMatchAny3Tiles()) filler().SpawnNewTilesUntilCombinationPossible();
    }
    // The director rates each new turn once.
    if (!gameManager || !gameManager->IsGameOver()) UpdateDifficultyMetric(true);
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
