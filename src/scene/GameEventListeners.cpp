/*
 * Turns game events into sounds, log lines, camera shakes, achievements and statistics.
 * GameEventListeners owns five sinks and adds them to the controller's events, and each sink picks
 * out the event types it knows and ignores the rest. The log, achievement and unlock sinks hold
 * references to the controller's pointer fields, so they test the pointer anew at each event. The
 * controller must therefore outlive this component.
 */
#include "scene/GameEventListeners.h"

#include <algorithm>

#include "enemies/EnemyKindTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "player/CombatLog.h"
#include "progression/Achievements.h"
#include "progression/Unlockables.h"
#include "scene/ShapesManager.h"
#include "shell/audio/AudioManager.h"
#include "shell/visual/CameraShaker.h"

namespace grusk {

void AudioListener::Emit(const GameEvent& event) {
    const auto* sound = std::get_if<ev::Sound>(&event);
    AudioManager* audio = world_.TryGet<AudioManager>();
    if (!sound || !audio) return;
    // Sounds marked as death or damage have a switch of their own on the audio manager; other
    // sounds do not look at it.
    if (sound->deathOrDamage && !audio->DeathAndDamageSounds) return;
    switch (sound->channel) {
        case ev::SoundChannel::Combat:
            audio->PlayRandomCombatSound(sound->effect);
            break;
        case ev::SoundChannel::PlayerAction:
            audio->PlayRandomPlayerActionSound(sound->effect);
            break;
    }
}

void CombatLogListener::Emit(const GameEvent& event) {
    if (!log_) return;
    // The event holds one alternative at a time, so at most one branch runs and their order does
    // not matter.
    if (const auto* line = std::get_if<ev::LogLine>(&event)) {
        // An empty name field means a line that names nobody, which needs the call without a name
        // and its colour.
        if (line->nameField.empty())
            log_->AddPlural(line->type, std::string(line->field), line->number, line->color);
        else
            log_->AddPlural(line->type, std::string(line->field), line->number, line->color,
                            std::string(line->nameField), line->nameColor);
    } else if (const auto* text = std::get_if<ev::LogText>(&event)) {
        if (text->nameField.empty())
            log_->AddText(text->type, std::string(text->field));
        else
            log_->AddNamed(text->type, std::string(text->field), std::string(text->nameField),
                           text->nameColor);
    } else if (const auto* pair = std::get_if<ev::LogPairLine>(&event)) {
        if (pair->plural)
            log_->AddPluralPair(pair->type, std::string(pair->field), pair->number, pair->color,
                                std::string(pair->first), std::string(pair->second),
                                CombatLog::Color::Blue);
        else
            log_->AddNamedPair(pair->type, std::string(pair->field), std::string(pair->first),
                               std::string(pair->second), CombatLog::Color::Blue);
    } else if (const auto* turn = std::get_if<ev::TurnLine>(&event)) {
        log_->AddTurnLine(turn->turn);
    } else if (const auto* enemy = std::get_if<ev::EnemyLogLine>(&event)) {
        // The enemy is named by its kind's translation field, so the line follows a change
        // of language.
        const auto* kind = EnemyConfigurations::FindEnemyKind(enemy->kind);
        // A translation key of "rat" would give "enemy_rat_name". An unknown kind leaves the name
        // empty, but the line is still written.
        std::string name = kind ? "enemy_" + std::string(kind->translationKey) + "_name" : "";
        if (enemy->plural)
            log_->AddPlural(enemy->type, std::string(enemy->field), enemy->number, enemy->color,
                            std::move(name), CombatLog::Color::Blue);
        else
            log_->AddNamed(enemy->type, std::string(enemy->field), std::move(name),
                           CombatLog::Color::Blue);
    }
}

void CameraShakeListener::Emit(const GameEvent& event) {
    const auto* hit = std::get_if<ev::GruskHit>(&event);
    // A hit that took no health, such as one fully absorbed, does not shake the camera.
    if (!hit || hit->health <= 0) return;
    eng::Camera* camera = eng::Camera::Main(world_);
    auto* shaker = camera ? camera->gameObject().GetComponent<CameraShaker>() : nullptr;
    if (!shaker) return;
    // Set before the shake starts and read from the timings at each hit, so a changed speed
    // setting applies to the next hit.
    shaker->duration = timings_.DamageAnimationDuration;
    // The strength is the share of full health lost: 30 of 120 gives 0.25. The floor of 1 prevents
    // a division by zero when the maximum is 0.
    shaker->StartShaking(static_cast<float>(hit->health) /
                         static_cast<float>(std::max(1, hit->maxHealth)));
}

void AchievementListener::Emit(const GameEvent& event) {
    if (const auto* earned = std::get_if<ev::AchievementEarned>(&event); earned && achievements_)
        achievements_->UnlockAchievement(earned->code);
}

void UnlocksListener::Emit(const GameEvent& event) {
    if (!unlockables_) return;
    if (const auto* wave = std::get_if<ev::WaveAdvanced>(&event)) {
        unlockables_->statsCounter.NewWaveReached(wave->wave);
        // Runs after the wave has been recorded, so the class check comes when the statistics
        // already include it.
        unlockables_->CheckClassUnlocks();
    } else if (const auto* turn = std::get_if<ev::TurnAdvanced>(&event);
               turn && turn->maxArmor >= 0) {
        // Reached only with a maximum armour of 0 or more; a turn event with a negative value
        // records nothing.
        unlockables_->statsCounter.RegisterMaxArmor(turn->maxArmor);
    }
}

// The sinks are bound to the controller's fields, not to copies of the pointers in them, which is
// why those fields may still be null or change later.
GameEventListeners::GameEventListeners(ShapesManager& controller)
    : sm_(controller),
      achievements_(controller.achievements),
      log_(controller.combatLog),
      audio_(controller.world()),
      camera_(controller.world(), controller.timings),
      unlocks_(controller.unlockables) {
    // The fan-out is given the addresses of members, so this object must stay where it is until
    // OnDestroy has removed them.
    for (EventSink* l :
         std::initializer_list<EventSink*>{&achievements_, &log_, &audio_, &camera_, &unlocks_})
        sm_.events.Add(*l);
    connected_ = true;
}

void GameEventListeners::OnDestroy() {
    // The flag makes a second call do nothing. A sink added to the constructor's list must be
    // added to this one too, or the fan-out would keep a pointer to a destroyed member.
    if (!connected_) return;
    for (EventSink* l :
         std::initializer_list<EventSink*>{&achievements_, &log_, &audio_, &camera_, &unlocks_})
        sm_.events.Remove(*l);
    connected_ = false;
}

}  // namespace grusk
