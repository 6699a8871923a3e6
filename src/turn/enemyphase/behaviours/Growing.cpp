// Growing stronger on the board: a berserker shakes and flares up as it goes berserk, and the
// log says so in the kind's grammatical gender; a damage increase only writes its line.
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "scene/SceneBehaviourBoard.h"

namespace grusk {

void SceneBehaviourBoard::WentBerserk(Enemy& enemy) {
    if (eng::GameObject* go = sm_.ObjectOf(&enemy)) {
        eng::Tweens::Of(sm_.world()).ShakePosition(go->transform(), 1.0f, {0.2f, 0.2f, 0});
        behaviourlook::ShowEffect(sm_, EffectPrefab::BoostBurst, go->transform().position(), go,
                                  2.01f);
    }
    sm_.events.Emit(ev::Sound{SoundEffects::MagicTransformation, ev::SoundChannel::Combat});
    if (sm_.combatLog)
        sm_.combatLog->AddNamed(
            CombatLog::TextType::EnemySkill,
            i18n::GenderSwitch(enemy.GetGender(), "combat_log_enemy_berserk_male",
                               "combat_log_enemy_berserk_female",
                               "combat_log_enemy_berserk_neutral"),
            behaviourlook::NameField(enemy), CombatLog::Color::Blue);
}

void SceneBehaviourBoard::DamageIncreased(Enemy& enemy) {
    if (sm_.combatLog)
        sm_.combatLog->AddNamed(CombatLog::TextType::EnemySkill,
                                "combat_log_enemy_increases_damage",
                                behaviourlook::NameField(enemy), CombatLog::Color::Blue);
}

}  // namespace grusk
