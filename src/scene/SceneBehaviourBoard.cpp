/*
 * Runs the enemies' behaviour pass on the scene's board and gives the behaviours their shared
 * helpers for names, effects, positions, log lines and swaps. The pass reaches the scene through a
 * SceneBehaviourBoard, which keeps only a reference to the ShapesManager and so must not outlive
 * it.
 */
#include "scene/SceneBehaviourBoard.h"

#include <memory>

#include "enemies/Enemy.h"
#include "enemies/EnemyConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "scene/Prefab.h"
#include "scene/PrefabManager.h"
#include "scene/TileView.h"
#include "shell/i18n/i18n.h"
#include "turn/enemyphase/BehaviourPass.h"
#include "turn/enemyphase/skills/SkillSupport.h"

namespace grusk {

eng::Random& SceneBehaviourBoard::random() {
    return sm_.world().random();
}

// The cell check also fails when another tile now stands at the enemy's row and column.
bool SceneBehaviourBoard::StillOnBoard(const Enemy& enemy) const {
    return !enemy.MarkedForDeletion && sm_.board.Owns(&enemy) &&
           sm_.shapes.At(enemy.Row, enemy.Column) == &enemy;
}

std::unique_ptr<BehaviourBoard> MakeBehaviourBoard(ShapesManager& sm) {
    return std::make_unique<SceneBehaviourBoard>(sm);
}

float ShapesManager::EnemiesUpdateBehaviour() {
    SceneBehaviourBoard host(*this);
    TurnContext turn = turnContext();
    // The pass borrows the host from this stack frame, so the pointer must not be kept after the
    // return.
    turn.behaviours = &host;
    return RunBehaviourPass(turn);
}

namespace behaviourlook {

// An enemy kind without a configuration gives an empty field name.
std::string NameField(const Enemy& enemy) {
    const auto* kind = EnemyConfigurations::FindEnemyKind(enemy.TypeOfEnemy);
    return kind ? "enemy_" + std::string(kind->translationKey) + "_name" : std::string();
}

eng::GameObject* ShowEffect(ShapesManager& sm, EffectPrefab effect, eng::Vec3 at,
                            eng::GameObject* parent, float seconds) {
    const Prefab* p = sm.prefabManager ? sm.prefabManager->GetEffect(effect) : nullptr;
    if (!p) return nullptr;
    eng::GameObject& fx = p->Make(sm.world(), at, parent);
    // The destruction is already scheduled here, so a caller must not hold the returned object
    // beyond `seconds`.
    sm.world().Destroy(&fx, seconds);
    return &fx;
}

// During an animation the view can be away from its cell, so its own position comes first.
eng::Vec3 PositionOf(ShapesManager& sm, const Shape& tile) {
    if (eng::GameObject* go = sm.ObjectOf(&tile)) return go->transform().position();
    return sm.positionOfShape(tile.Row, tile.Column);
}

void TwoNameLine(ShapesManager& sm, CombatLog::TextType type, const std::string& field,
                 const std::string& first, const std::string& second) {
    if (!sm.combatLog) return;
    std::string text = i18n::GetByProperty(field);
    // The colouring has to come before Replace, since it looks for the markers %1 and %2 that
    // Replace fills in.
    text = CombatLog::ColorPlaceholder(CombatLog::Color::Blue, "%1", text);
    text = CombatLog::ColorPlaceholder(CombatLog::Color::Blue, "%2", text);
    sm.combatLog->Append(type, i18n::Replace(text, std::vector<std::string>{first, second}));
}

bool Movable(const Shape* s) {
    return s && s->CanBeMoved && !s->Fixed && !s->MarkedForDeletion && s->Width == 1 &&
           s->Height == 1;
}

void SwapTiles(ShapesManager& sm, Shape& a, Shape& b) {
    TurnContext turn = sm.turnContext();
    // The sound is emitted only when SwapCells reports success.
    if (EnemySkills::SwapCells(turn, a, b))
        sm.events.Emit(ev::Sound{SoundEffects::ShapeShuffle, ev::SoundChannel::Combat});
}

}  // namespace behaviourlook

}  // namespace grusk
