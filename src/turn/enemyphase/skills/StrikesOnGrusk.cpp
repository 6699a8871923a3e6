// Skills that reach the Grusk: a thief's fingers take gold whether or not its strike landed;
// the rest ride on a strike that landed: a bleeding wound (unless resisted), a web (one in
// four), fire, a disarming blow, and armour shattered (not twice at once).
#include <algorithm>

#include "core/Resistance.h"
#include "core/StatusEffectType.h"
#include "enemies/Enemy.h"
#include "engine/core/Random.h"
#include "player/Monster.h"
#include "turn/ChainAttack.h"
#include "turn/GruskRules.h"
#include "turn/enemyphase/skills/SkillSupport.h"

namespace grusk::EnemySkills {

namespace {

// The take is capped by what the Grusk owns: a boss asks for 20, others for 10, and from a purse
// of 7 either gets 7. An empty purse ends the skill without text or log line.
void StealGold(TurnContext& turn, Monster& grusk, Enemy& enemy) {
    const int amount = std::min(enemy.IsBoss() ? 20 : 10, grusk.Gold);
    if (amount <= 0) return;
    // With run values present the loss goes through GruskRules; without them it is written to the
    // Grusk directly.
    if (turn.values)
        GruskRules::AddGold(turn, -amount);
    else
        grusk.AddGold(-amount);
    // Credits the enemy with exactly what left the purse, not with the 10 or 20 it asked for.
    enemy.AdditionalGoldGain += amount;
    FloatAt(turn, enemy, ev::PaletteColor::GoldBonus, "floating_gold_stolen");
    LogCount(turn, "combat_log_steals_gold", amount, CombatLog::Color::Yellow, enemy);
}

void Bleed(TurnContext& turn, Monster& grusk, Enemy& enemy) {
    const ev::PaletteColor color = ev::PaletteColor::Bleeding;
    // The resistance is used as a chance. With a resistance of 0.3 a roll of 0.2 resists and a
    // roll of 0.3 wounds, since the comparison is strict.
    if (turn.random->Value() < grusk.GetResistance(Resistance::Bleed)) {
        FloatAt(turn, enemy, color, "floating_resisted_bleed");
        LogNamed(turn, "combat_log_causes_bleeding_wound_resisted", enemy);
        return;
    }
    FloatAt(turn, enemy, color, "floating_bleed");
    grusk.AddStatusEffect(StatusEffectType::Bleed);
    LogNamed(turn, "combat_log_causes_bleeding_wound", enemy);
}

void ThrowWeb(TurnContext& turn, Monster& grusk, Enemy& enemy) {
    const ev::PaletteColor color = ev::PaletteColor::Web;
    // A roll of 0.75 catches, 0.74 misses. Both outcomes show a text and write a log line, so the
    // player sees a miss as well.
    if (turn.random->Value() >= 0.75f) {
        FloatAt(turn, enemy, color, "floating_web");
        grusk.AddStatusEffect(StatusEffectType::Webbed);
        LogNamed(turn, "combat_log_webs_you", enemy);
    } else {
        FloatAt(turn, enemy, color, "floating_web_missed");
        LogNamed(turn, "combat_log_webs_you_evaded", enemy);
    }
}

// No roll and no resistance here: once the strike has landed, the status is given.
void Disarm(TurnContext& turn, Monster& grusk, Enemy& enemy) {
    FloatAt(turn, enemy, ev::PaletteColor::Disarm, "floating_disarm");
    Play(turn, SoundEffects::Disarm);
    grusk.AddStatusEffect(StatusEffectType::Disarmed);
    LogNamed(turn, "combat_log_disarms_you", enemy);
}

void ShatterArmor(TurnContext& turn, Monster& grusk, Enemy& enemy) {
    // Tested before anything is shown, so a repeated blow gives no text, sound or log line while
    // the status lasts.
    if (grusk.HasStatusEffect(StatusEffectType::ShatteredArmor)) return;
    FloatAt(turn, enemy, ev::PaletteColor::ArmorBonus, "floating_shattered_armor");
    // The one skill line that names its enemy in red: the Grusk's armour is at stake.
    Emit(turn.events, ev::LogText{CombatLog::TextType::EnemySkill, "combat_log_armor_shattered",
                                  LogNameField(enemy), CombatLog::Color::Red});
    grusk.AddStatusEffect(StatusEffectType::ShatteredArmor);
    Play(turn, SoundEffects::ArmorHit);
}

}  // namespace

// The answer tells whether the skill belongs to this group, not whether it worked: a missed strike
// or an absent Grusk still gives true.
bool FireOnGrusk(TurnContext& turn, SpecialEnemySkills skill, const SkillCall& call) {
    Enemy& enemy = call.enemy;
    // A strike that dealt 0 damage counts as not landed.
    const bool landed = call.damageDealt > 0;
    Monster* grusk = turn.grusk;
    switch (skill) {
        case SpecialEnemySkills::StealGold:
            if (grusk) StealGold(turn, *grusk, enemy);
            return true;
        case SpecialEnemySkills::Bleed:
            if (grusk && landed) Bleed(turn, *grusk, enemy);
            return true;
        case SpecialEnemySkills::ThrowsWeb:
            if (grusk && landed) ThrowWeb(turn, *grusk, enemy);
            return true;
        case SpecialEnemySkills::Burn:
            if (grusk && landed) {
                grusk->AddStatusEffect(StatusEffectType::Burn);
                LogNamed(turn, "combat_log_causes_burning", enemy);
            }
            return true;
        case SpecialEnemySkills::Disarm:
            if (grusk && landed) Disarm(turn, *grusk, enemy);
            return true;
        case SpecialEnemySkills::ShatterArmor:
            if (grusk && landed) ShatterArmor(turn, *grusk, enemy);
            return true;
        default:
            return false;
    }
}

}  // namespace grusk::EnemySkills
