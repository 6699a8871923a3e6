/*
 * Turns the kind of an active skill into its effect on the board or on the Grusk. Starting a skill
 * runs the precondition first, then a switch on the kind works out amounts from the skill's level
 * and hands them to a board effect, whose routine is passed back to be played. Kinds that only
 * change a value or add a status do so at once and give back an empty routine, which still counts
 * as a use, unlike no routine at all. The Grusk and the run values are reached through the
 * `EffectRun` and may be null, so they are tested before use.
 */
#include "turn/skills/SkillUse.h"

#include "enemies/SpecialEnemySkills.h"
#include "player/Monster.h"
#include "player/SkillAmounts.h"
#include "progression/Achievements.h"
#include "turn/BoardRules.h"
#include "turn/GameValues.h"
#include "turn/effects/BoardChanges.h"
#include "turn/effects/DamageSkills.h"
#include "turn/effects/Volleys.h"

namespace grusk::SkillUse {

namespace {

using Skill::SkillType;
using namespace BoardEffects;
using Color = CombatLog::Color;

bool EnemiesOnBoard(const EffectRun& run) {
    return run.shapes().HasTileOfType(TileType::Enemy);
}

// A missing Grusk gives 0, so the wand amounts are then computed with no spell bonus.
int SpellPercent(const EffectRun& run) {
    return run.turn.grusk ? run.turn.grusk->GetExtraSpellDamage() : 0;
}

// Both the precondition and the throw take their damage from here, so the armour test judges the
// same number the axes are thrown with.
int AxeDamage(const EffectRun& run) {
    const Monster* m = run.turn.grusk;
    return m ? Skill::ThrowingAxeDamage(m->Damage_BASE, m->GetWeaponTileDamage()) : 0;
}

}  // namespace

// The flight is barred by the wave, by an enemy that prevents it (woken or not) and by a
// boss; asked for a use, the ones in the way shake so the player sees why.
bool FlightBarred(const EffectRun& run, bool showWhy) {
    // This test comes first and shakes nothing, since no tile is to blame. The early returns below
    // also mean that when a preventing enemy and a boss are both present, only the preventing
    // enemies shake.
    if (run.turn.values && run.turn.values->wavebonus.no_flight) return true;
    if (BoardRules::HasEnemyWithSkill(run.shapes(), SpecialEnemySkills::PreventFlight, false)) {
        if (showWhy) WiggleEnemiesWithSkill(run, SpecialEnemySkills::PreventFlight);
        return true;
    }
    if (BoardRules::HasBoss(run.shapes())) {
        if (showWhy) WiggleTheBoss(run);
        return true;
    }
    return false;
}

// `Start` does not consult this list, so a new kind that needs a picked tile has to be added here
// as well as to the switch there.
bool NeedsTarget(SkillType type) {
    return type == SkillType::EnchantSword || type == SkillType::SpawnAChain ||
           type == SkillType::WandOfLightning;
}

bool CanUse(const EffectRun& run, const Skill::ActiveSkill& skill) {
    const Monster* m = run.turn.grusk;
    switch (skill.skillType) {
        case SkillType::Flight:
            // Passing true makes this query visible on the board. Code that only wants to know
            // whether flight is possible should call `FlightBarred` with false.
            return !FlightBarred(run, true);
        case SkillType::Shrink:
            return BoardRules::HasBoss(run.shapes()) != nullptr;
        case SkillType::Tinker:
            return BoardRules::HasBrokenTiles(run.shapes());
        case SkillType::WandOfHealing:
            // Refused without a Grusk as well as at full health, so the wand is not spent on
            // nothing.
            return m && !m->HasFullHealth();
        case SkillType::ThrowingAxes:
            // Every enemy's armour is at least an axe's damage: the axes would bounce off.
            return HasEnemiesWithArmorBelow(run.shapes(), AxeDamage(run));
        case SkillType::Smash:
        case SkillType::VolleyOfArrows:
        case SkillType::WandOfIce:
        case SkillType::WandOfLightning:
        case SkillType::WandOfMagicMissile:
        case SkillType::WandOfMindControl:
            return EnemiesOnBoard(run);
        // Passive kinds pass here too and are turned away only by the default case of `Start`, so
        // true does not promise a routine. Kinds such as Steal or Drunkard also land here: they
        // are allowed without looking for coins or potions.
        default:
            return true;
    }
}

std::optional<eng::Routine> Start(const EffectRun& run, Skill::ActiveSkill& skill) {
    // Comes before any log line, sound or change of state, so a refused use leaves nothing behind
    // but the shaking.
    if (!CanUse(run, skill)) return std::nullopt;
    const int level = skill.level;
    Monster* m = run.turn.grusk;
    switch (skill.skillType) {
        case SkillType::Alchemy:
            run.Log("combat_log_alchemy");
            return TransformTiles(run, TileType::Potion, TileType::Gold, 0.5f, 1);
        case SkillType::ArmorBoost: {
            const int boost = Skill::ArmorBoostAmount(level);
            run.LogPlural("combat_log_armor_boost", boost, Color::Gray);
            return IncreaseArmorBy(run, boost, true);
        }
        case SkillType::Banish:
            return BanishUndeadAndSummoned(run);
        case SkillType::BatCall: {
            const auto [lo, hi] = Skill::BatCallDamage(level);
            return BatCall(run, lo, hi);
        }
        case SkillType::BerserkerRage:
            run.Log("combat_log_berserker_rage");
            return TransformTiles(run, TileType::Shield, TileType::Sword, 0.5f, 1);
        case SkillType::Bomb:
            run.Log("combat_log_throw_bomb");
            return NukeRandom3x3Tiles(run, false);
        case SkillType::CreateManaPotions:
            run.Log("combat_log_mana_potions");
            return TransformTiles(run, TileType::Potion, TileType::PotionMana, 0.1f, 1);
        case SkillType::Drunkard:
            run.Log("combat_log_drink_all_potions");
            return CollectAllPotions(run);
        case SkillType::EnchantSword:
            return EnchantASword(run);
        case SkillType::Flight:
            // Asked before the removal is started, while the enemies still count; on an emptied
            // board the test would hold for every flight.
            if (!EnemiesOnBoard(run)) run.Achievement(Achievements::WHAT_ARE_YOU_DOING);
            StartFlightAnimation(run);
            run.Log("combat_log_player_fleeing");
            return RemoveAllShapesWithoutNewMonsters(run);
        case SkillType::Forge:
            run.Log("combat_log_collect_shields");
            return CollectAllShields(run);
        case SkillType::Nitpicking:
            return CollectSingleTiles(run);
        case SkillType::PotionOfStrength: {
            const int bonus = Skill::PotionOfStrengthBonus(level);
            // Adds to what is already stored, so uses stack until the value is spent: with 3
            // waiting, a bonus of 5 makes 8.
            if (run.turn.values) run.turn.values->BonusDamageForNextAttack += bonus;
            run.LogPlural("combat_log_potion_of_strength", bonus, Color::Red);
            return eng::Routine{};
        }
        case SkillType::Shrink:
            return ShrinkABoss(run);
        case SkillType::Smash:
            return Smash(run);
        case SkillType::SpawnAChain:
            return SpawnAChainTile(run);
        case SkillType::SpikeTrap:
            return TriggerSpikeTrap(run, level);
        case SkillType::Steal:
            return CollectAllCoins(run);
        case SkillType::ThrowingAxes:
            return ThrowAxes(run, AxeDamage(run), level);
        case SkillType::Tinker:
            return RepairShieldsAndSwords(run);
        case SkillType::TreasureHunter:
            if (m) m->AddStatusEffect(StatusEffectType::TreasureHunt);
            run.Sound(SoundEffects::Whip);
            return eng::Routine{};
        case SkillType::VolleyOfArrows:
            // The level goes in as its own argument, while the arrow count is the same constant at
            // every level.
            return VolleyOfArrows(run, level, Skill::kVolleyArrows);
        case SkillType::WandOfHealing:
            // The spell percentage feeds the healing amount as well as the damage of the lightning
            // and magic missile wands.
            return HealMonsterByMagicWand(run,
                                          Skill::WandOfHealingAmount(level, SpellPercent(run)));
        case SkillType::WandOfIce:
            run.Log("combat_log_wand_of_ice");
            return FreezeEnemiesAndTiles(run);
        case SkillType::WandOfLightning:
            run.Log("combat_log_wand_of_lightning");
            return DamageSelectedRowByLightning(
                run, Skill::WandOfLightningDamage(level, SpellPercent(run)));
        case SkillType::WandOfMagicMissile:
            return DamageStrongestEnemyByMagicMissile(
                run, Skill::WandOfMagicMissileDamage(level, SpellPercent(run)));
        case SkillType::WandOfMindControl:
            return ForceEnemiesToAttackAdjacentEnemies(run);
        case SkillType::WisdomPotions:
            if (m) m->AddStatusEffect(StatusEffectType::WisdomPotions);
            return eng::Routine{};
        default:
            return std::nullopt;  // a passive kind is never used
    }
}

}  // namespace grusk::SkillUse
