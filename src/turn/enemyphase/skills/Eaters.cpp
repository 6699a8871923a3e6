// Eaters: a big eater swallows any enemy in the ring around its anchor (its top-left cell),
// bosses too, and grows by a tenth; a wolf eats a sheep beside it and gains 5 health, even
// past its maximum. An eaten enemy leaves the board uncounted: no experience, no kill.
#include <algorithm>
#include <memory>

#include "core/Constants.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "scene/Colors.h"
#include "scene/ShapesManager.h"
#include "scene/TileView.h"
#include "shell/i18n/i18n.h"
#include "turn/enemyphase/skills/SkillSupport.h"

namespace grusk::EnemySkills {

namespace {

void EatAdjacentEnemy(ShapesManager& sm, const SkillCall& call, std::vector<int>& result) {
    auto taken = sm.RemoveRandomTileOfTypeNextTo(TileType::Enemy, call.row, call.col, true, 4);
    if (taken.empty()) return;
    Enemy& eater = call.enemy;
    Play(sm, SoundEffects::EnemyEaten);
    const int damageGain = std::max(1, static_cast<int>(static_cast<float>(eater.Damage) * 0.1f));
    const int healthGain = static_cast<int>(static_cast<float>(eater.Health) * 0.1f);
    eater.Damage += damageGain;
    eater.Health += healthGain;
    result.insert(result.end(), taken.begin(), taken.end());
    FloatAt(sm, eater, sm.palette().EatenColor, i18n::GetByProperty("floating_eaten"));
    LogNamed(sm, "combat_log_ate_enemy", eater);
}

void EatSheep(ShapesManager& sm, const SkillCall& call, std::vector<int>& result) {
    std::vector<Enemy*> sheep;
    for (Shape* s : sm.GetTilesAdjacentToOfType(call.obj, TileType::Enemy))
        if (Enemy* e = EnemyIn(s);
            IsTarget(e) && e->TypeOfEnemy == EnemyType::Sheep && e != &call.enemy)
            sheep.push_back(e);
    if (sheep.empty()) return;
    Enemy* meal =
        sheep[static_cast<size_t>(sm.world().random().Range(0, static_cast<int>(sheep.size())))];
    Enemy& eater = call.enemy;
    FloatAt(sm, *meal, sm.palette().EatenColor, i18n::GetByProperty("floating_eaten"));
    sm.AbortSelectionIfTileShuffled(meal);
    std::vector<int> columns = meal->GetColumns();
    sm.shapes.Remove(meal);
    if (TileView* view = sm.ViewOf(meal)) {
        // It trots into the eater, then goes as a kill goes (without being one). The board
        // may have let it go meanwhile (a reload): then only its picture goes.
        eng::GameObject& go = view->gameObject();
        auto& tweens = eng::Tweens::Of(sm.world());
        tweens.KillTweensOf(go.ref(), false);
        view->SetTween(
            tweens.Move(go.transform(), PositionOf(sm, eater), Constants::CollectAnimationDuration)
                .OnComplete([board = sm.gameObject().GetRef<ShapesManager>(),
                             keep = sm.board.Share(meal), picture = go.ref()] {
                    ShapesManager* m = board.get();
                    if (m && keep && m->board.Owns(keep.get()) && m->ViewOf(keep.get()))
                        m->RemoveFromScene(keep.get(), true);
                    else if (eng::GameObject* o = picture.get())
                        o->world().Destroy(o);
                }));
    } else {
        sm.RemoveFromScene(meal, true);
    }
    result.insert(result.end(), columns.begin(), columns.end());
    eater.Health += 5;
    sm.ShowBonusText(PositionOf(sm, eater), sm.GetStandardBonusTextVector(1),
                     sm.palette().HealthColor, "+5");
    LogNamed(sm, "combat_log_eats_sheep", eater);
}

}  // namespace

bool FireEater(ShapesManager& sm, SpecialEnemySkills skill, const SkillCall& call,
               std::vector<int>& result) {
    switch (skill) {
        case SpecialEnemySkills::EatsAdjacentEnemies:
            EatAdjacentEnemy(sm, call, result);
            return true;
        case SpecialEnemySkills::EatsSheep:
            EatSheep(sm, call, result);
            return true;
        default:
            return false;
    }
}

}  // namespace grusk::EnemySkills
