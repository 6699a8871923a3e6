// Enemy spells. The Grusk's items may disrupt a spell (a draw in [0, 100) below its disrupt
// chance); otherwise one of five is cast, named in the log first:
// - whirlwind: every movable one-cell tile is dealt to a random cell;
// - ice storm: each tile that is no enemy freezes with chance 1/5;
// - earthquake: each tile with chance 1/5 is hit: a sword breaks, a shield breaks, a potion
//   turns to stone (chance 1/5) or is destroyed, and the destroyed potions' columns refill;
// - cone of ice: 5 ice damage through any armour, and the Grusk's skills freeze;
// - acid arrow: the Grusk's armour dissolves, or without armour it takes 5 acid damage.
#include <algorithm>
#include <climits>
#include <utility>

#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "player/Monster.h"
#include "scene/BoardEffectView.h"
#include "scene/Colors.h"
#include "scene/GameManager.h"
#include "scene/SceneBehaviourBoard.h"
#include "turn/effects/EnemySpells.h"

namespace grusk {

namespace {

void PlaySpellSound(ShapesManager& sm, SoundEffects sound) {
    sm.events.Emit(ev::Sound{sound, ev::SoundChannel::Combat});
}

}  // namespace

float SceneBehaviourBoard::CastRandomSpell(Enemy& caster) {
    static constexpr std::pair<const char*, int> kSpells[] = {
        {"enemy_spell_whirlwind", 0},  {"enemy_spell_ice_storm", 1},
        {"enemy_spell_earthquake", 2}, {"enemy_spell_cone_of_ice", 3},
        {"enemy_spell_acid_arrow", 4},
    };
    eng::Random& rng = random();
    const int disrupt = sm_.monster ? sm_.monster->GetDisruptChance() : 0;
    const eng::Vec3 at = behaviourlook::PositionOf(sm_, caster);
    if (rng.Range(0, 100) < disrupt) {
        // The line names the caster whose spell the Grusk's gear broke.
        if (sm_.combatLog)
            sm_.combatLog->AddNamed(CombatLog::TextType::Damage, "combat_log_enemy_spell_disrupted",
                                    behaviourlook::NameField(caster), CombatLog::Color::Blue);
        sm_.PlayVanishEffectAt(at, 1.0f);
        PlaySpellSound(sm_, SoundEffects::UIBump);
        sm_.ShowBonusText(at, sm_.GetStandardBonusTextVector(1), sm_.palette().BanishUndeadColor,
                          i18n::GetByProperty("floating_disrupted"));
        return 1.0f;
    }
    const auto& [name, spell] = kSpells[rng.Range(0, 5)];
    behaviourlook::TwoNameLine(sm_, CombatLog::TextType::Damage, "combat_log_enemy_cast_spell",
                               i18n::GetByProperty(behaviourlook::NameField(caster)),
                               i18n::GetByProperty(name));
    switch (spell) {
        case 0:
            PlaySpellSound(sm_, SoundEffects::MagicWhirlwind);
            behaviourlook::ShowEffect(sm_, EffectPrefab::Whirlwind, sm_.positionOfShape(3, 3),
                                      nullptr, 6.0f);
            sm_.Spell_ShuffleAllTiles();
            break;
        case 1:
            sm_.Spell_IceStorm(caster);
            break;
        case 2:
            sm_.Spell_Earthquake(caster);
            break;
        case 3:
            sm_.Spell_ConeOfIce(caster);
            break;
        default:
            sm_.Spell_AcidArrow(caster);
            break;
    }
    return 1.0f;
}

// The four board spells are the rules' (turn/effects/EnemySpells.h); the scene lends them
// its board.
void ShapesManager::Spell_ShuffleAllTiles() {
    SceneEffectBoard board(*this);
    BoardEffects::Spell_ShuffleAllTiles({turnContext(), &board, nullptr});
}

void ShapesManager::Spell_IceStorm(Enemy& caster) {
    SceneEffectBoard board(*this);
    BoardEffects::Spell_IceStorm({turnContext(), &board, nullptr}, caster);
}

void ShapesManager::Spell_Earthquake(Enemy&) {
    SceneEffectBoard board(*this);
    BoardEffects::Spell_Earthquake({turnContext(), &board, nullptr});
}

void ShapesManager::Spell_ConeOfIce(Enemy& caster) {
    SceneEffectBoard board(*this);
    BoardEffects::Spell_ConeOfIce({turnContext(), &board, nullptr}, caster);
}

void ShapesManager::Spell_AcidArrow(Enemy& source) {
    eng::Random& rng = world().random();
    const eng::Vec3 from = behaviourlook::PositionOf(*this, source);
    // Aims at the Grusk's health beside the board, scattered a little.
    eng::Vec3 target = hudAnchor ? hudAnchor(ev::TextAnchor::HealthLabel).value_or(from) : from;
    target = target + eng::Vec3(static_cast<float>(rng.Range(-2, 2)),
                                static_cast<float>(rng.Range(0, 3)), 0);
    PlaySpellSound(*this, SoundEffects::AcidSpell);
    if (eng::GameObject* arrow =
            behaviourlook::ShowEffect(*this, EffectPrefab::AcidArrow, from, nullptr, 3.0f)) {
        const float distance = (target - from).xy().Length();
        const float flight = distance / 6.0f / std::max(1.0f, timings.GameSpeedFactor);
        eng::Tweens::Of(world()).Move(arrow->transform(), target, flight);
        behaviourlook::ShowEffect(*this, EffectPrefab::AcidSplash, target, nullptr, flight + 5.0f);
    }
    if (!monster) return;
    if (monster->Armor_ACT > 0) {
        monster->Armor_ACT = 0;
    } else if (gameManager && gameManager->DealDamage(5, true, DamageType::Acid, 5, false)) {
        gameManager->SetCauseOfDeath("cause_of_death_acid_arrow");
    }
}

}  // namespace grusk
