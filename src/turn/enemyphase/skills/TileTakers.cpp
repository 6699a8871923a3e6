// Tile takers: an enemy reaches into the ring around it and takes one tile of a kind, which
// flies into it and is gone. A shield makes it tougher, a sword stronger; coins and diamonds
// it only keeps. The eaters (Eaters.cpp) take enemies the same way.
#include <algorithm>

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

namespace grusk {

std::vector<int> ShapesManager::RemoveRandomTileOfTypeNextTo(TileType type, int row, int col,
                                                             bool ignoreyourself,
                                                             int explosionFactor) {
    using namespace EnemySkills;
    Shape* centre = shapes.At(row, col);
    std::vector<Shape*> found;
    for (auto [r, c] : RingCells(row, col)) {
        Shape* s = shapes(r, c);
        if (!s || s->Type != type || (ignoreyourself && s == centre)) continue;
        // An enemy waiting for the death check is no longer there to be taken.
        if (auto* e = EnemyIn(s); e && !IsTarget(e)) continue;
        if (std::find(found.begin(), found.end(), s) == found.end()) found.push_back(s);
    }
    if (found.empty()) return {};
    Shape* taken =
        found[static_cast<size_t>(world().random().Range(0, static_cast<int>(found.size())))];
    std::vector<int> columns = taken->GetColumns();
    AbortSelectionIfTileShuffled(taken);
    shapes.Remove(taken);
    if (type == TileType::Shield)
        FloatAt(*this, *taken, palette().ArmorBonusColor,
                i18n::GetByProperty("floating_reinforced"));
    else if (type == TileType::Gold)
        FloatAt(*this, *taken, palette().GoldBonusColor, i18n::GetByProperty("floating_stolen"));

    if (!shapes.At(row, col)) {
        RemoveFromScene(taken, false);
        return columns;
    }
    if (auto* e = EnemyIn(taken); e && explosionFactor > 0) {
        e->Health = -(explosionFactor * e->MaxHealth);
        if (e->Config && e->Config->HasBlood() && BloodAndGore) BloodExplosion(*e);
    }
    // The tile flies into the taker and shrinks away; its view outlives its place on the
    // board only for that flight.
    if (TileView* view = ViewOf(taken)) {
        eng::GameObject& go = view->gameObject();
        const eng::Vec3 target = PositionOf(*this, *centre);
        ForgetTile(taken, view);
        auto& tweens = eng::Tweens::Of(world());
        tweens.KillTweensOf(go.ref(), false);
        view->SetTween(tweens.Move(go.transform(), target, Constants::AnimationDuration));
        tweens.Scale(go.transform(), 0.0f, Constants::AnimationDuration);
        world().Destroy(&go, Constants::AnimationDuration + 0.1f);
    } else {
        RemoveFromScene(taken, false);
    }
    return columns;
}

namespace EnemySkills {

namespace {

void Append(std::vector<int>& to, const std::vector<int>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

bool FireTileTaker(ShapesManager& sm, SpecialEnemySkills skill, const SkillCall& call,
                   std::vector<int>& result) {
    Enemy& enemy = call.enemy;
    switch (skill) {
        case SpecialEnemySkills::CollectArmor: {
            auto taken =
                sm.RemoveRandomTileOfTypeNextTo(TileType::Shield, call.row, call.col, false, 0);
            if (taken.empty()) return true;
            Play(sm, SoundEffects::ArmorCollected);
            enemy.Armor += 1;
            Append(result, taken);
            LogNamed(sm, "combat_log_collects_shield", enemy);
            return true;
        }
        case SpecialEnemySkills::CollectGold: {
            auto coin =
                sm.RemoveRandomTileOfTypeNextTo(TileType::Gold, call.row, call.col, false, 0);
            auto diamond =
                sm.RemoveRandomTileOfTypeNextTo(TileType::Diamond, call.row, call.col, false, 0);
            if (!coin.empty()) {
                Append(result, coin);
                LogNamed(sm, "combat_log_collects_gold", enemy);
            }
            if (!diamond.empty()) {
                Append(result, diamond);
                LogNamed(sm, "combat_log_collects_diamond", enemy);
            }
            return true;
        }
        case SpecialEnemySkills::CollectSwords: {
            auto sword =
                sm.RemoveRandomTileOfTypeNextTo(TileType::Sword, call.row, call.col, false, 0);
            if (!sword.empty()) {
                Play(sm, SoundEffects::SwordCollected);
                enemy.Damage += 1;
                Append(result, sword);
                LogNamed(sm, "combat_log_collects_sword", enemy);
            }
            auto magic =
                sm.RemoveRandomTileOfTypeNextTo(TileType::SwordMagic, call.row, call.col, false, 0);
            if (!magic.empty()) {
                Play(sm, SoundEffects::SwordCollected);
                enemy.Damage += 5;
                Append(result, magic);
                LogNamed(sm, "combat_log_collects_magic_sword", enemy);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace EnemySkills
}  // namespace grusk
