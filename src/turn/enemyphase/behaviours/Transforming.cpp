// Transforming on the board: the shaman's own tile is set up again as the new kind with the
// factor of its strength and its boss, risk and strength flags, so the cell keeps its one
// tile and the boss its background; killing it still unlocks the shaman. The new kind's
// picture is shown at once, in a cloud of smoke.
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "scene/GameManager.h"
#include "scene/SceneBehaviourBoard.h"
#include "scene/SpriteManager.h"

namespace grusk {

void SceneBehaviourBoard::Transform(Enemy& enemy, EnemyType into) {
    const EnemyType before = enemy.TypeOfEnemy;
    const std::string oldName = i18n::GetByProperty(behaviourlook::NameField(enemy));
    eng::Random& rng = random();
    const float factor =
        sm_.gameManager ? sm_.gameManager->GetEnemyDifficultyFactor(enemy.strong) : 0.0f;
    enemy.SetTypeTo(into, factor, rng.Range(0.9f, 1.1f), enemy.IsBoss(), enemy.highRisk,
                    enemy.strong, sm_.IncreaseAgeOfNewEnemies, &rng);
    enemy.TypeOfEnemyToUnlock = before;
    if (eng::GameObject* go = sm_.ObjectOf(&enemy)) {
        const auto* sprites = go->world().TryGet<SpriteManager>();
        if (auto* r = go->GetComponent<eng::SpriteRenderer>(); r && sprites)
            if (auto sprite = sprites->GetEnemySprite(into)) r->SetSprite(sprite);
        sm_.PlayVanishEffectAt(go->transform().position(), 2.01f);
    }
    sm_.events.Emit(ev::Sound{SoundEffects::MagicTransformation, ev::SoundChannel::Combat});
    behaviourlook::TwoNameLine(sm_, CombatLog::TextType::PlayerSkill, "combat_log_enemy_transform",
                               oldName, i18n::GetByProperty(behaviourlook::NameField(enemy)));
}

}  // namespace grusk
