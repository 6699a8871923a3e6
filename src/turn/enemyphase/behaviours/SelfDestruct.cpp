// The self-destruct. The fuse shows its count over the gnome, larger as it burns down. The
// blast takes every distinct tile within width / 2 columns and height / 2 rows of the
// gnome's cell, clipped to the board, off the board and back to the pool: no experience,
// gold, drops or unlocks follow. A boss in it takes the damage through any armour and stays
// while it lives; a boss that dies there ends the wave as a killed boss does. Then the Grusk
// takes the damage through any armour. The enemy phase's refill fills the hole.
#include <climits>

#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "player/Monster.h"
#include "scene/Colors.h"
#include "scene/GameManager.h"
#include "scene/SceneBehaviourBoard.h"
#include "shell/audio/AudioManager.h"

namespace grusk {

void SceneBehaviourBoard::FuseBurns(Enemy& enemy, int countdown) {
    if (eng::GameObject* go = sm_.ObjectOf(&enemy)) {
        eng::GameObject* text =
            sm_.ShowBonusText(go->transform(), {-0.15f, 0, 0}, {0, 1, 0},
                              sm_.palette().PotionBonusColor, std::to_string(countdown));
        if (text) {
            const float grow = 1.0f + static_cast<float>(10 - countdown) / 10.0f;
            text->transform().SetLocalScale(text->transform().localScale() * grow);
        }
    }
    sm_.events.Emit(ev::Sound{SoundEffects::EnemyDeathFireElemental, ev::SoundChannel::Combat});
}

void SceneBehaviourBoard::BlowUp(Enemy& enemy, int damage, int width, int height) {
    sm_.EnemyNukesHimself(enemy, damage, width, height);
}

void ShapesManager::EnemyNukesHimself(Enemy& nukedenemy, int damage, int width, int height) {
    if (!shapes.At(nukedenemy.Row, nukedenemy.Column)) return;
    events.Emit(ev::Sound{SoundEffects::Bomb, ev::SoundChannel::Combat});
    std::vector<Shape*> area = GetAllShapesSurrounding(
        nukedenemy.Column, nukedenemy.Row, std::max(0, width) / 2, std::max(0, height) / 2);
    if (eng::GameObject* fx = behaviourlook::ShowEffect(
            *this, EffectPrefab::Nuke, behaviourlook::PositionOf(*this, nukedenemy), nullptr, 5.0f);
        fx && width > 3)
        fx->transform().SetLocalScale(fx->transform().localScale() * 3.0f);
    const bool sounds = AudioManager::instance && AudioManager::instance->DeathAndDamageSounds;
    bool bossTakenOff = false;
    for (Shape* s : area) {
        auto* e = dynamic_cast<Enemy*>(s);
        if (e && e->IsBoss()) {
            const bool killed = e->DealDamage(damage, INT_MAX);
            if (!killed && e != &nukedenemy) continue;
            bossTakenOff = true;
        }
        if (e && sounds && e->Config)
            events.Emit(ev::Sound{e->Config->GetDeathSound(), ev::SoundChannel::Combat});
        // Marked first: the rest of the behaviour pass skips what the blast took.
        s->MarkedForDeletion = true;
        AbortSelectionIfTileShuffled(s);
        shapes.Remove(s);
        RemoveFromScene(s, false);
    }
    if (bossTakenOff && gameManager) gameManager->StartRoutine(gameManager->MarkBossAsDefeated());
    if (gameManager &&
        gameManager->DealDamage(std::max(0, damage), true, DamageType::Physical, 0, false))
        gameManager->SetCauseOfDeath("cause_of_death_suicide_gnome");
}

}  // namespace grusk
