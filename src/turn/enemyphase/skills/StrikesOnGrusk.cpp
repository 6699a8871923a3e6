// Skills that reach the Grusk: a thief's fingers take gold whether or not its strike landed;
// the rest ride on a strike that landed: a bleeding wound (unless resisted), a web (one in
// four), fire, a disarming blow, and armour shattered (not twice at once).
#include <algorithm>

#include "core/Resistance.h"
#include "core/StatusEffectType.h"
#include "enemies/Enemy.h"
#include "engine/core/World.h"
#include "player/Monster.h"
#include "scene/Colors.h"
#include "scene/GameManager.h"
#include "scene/ShapesManager.h"
#include "shell/i18n/i18n.h"
#include "turn/enemyphase/skills/SkillSupport.h"

namespace grusk::EnemySkills {

namespace {

void StealGold(ShapesManager& sm, Monster& grusk, Enemy& enemy) {
    const int amount = std::min(enemy.IsBoss() ? 20 : 10, grusk.Gold);
    if (amount <= 0) return;
    if (sm.gameManager)
        sm.gameManager->AddGold(-amount);
    else
        grusk.AddGold(-amount);
    enemy.AdditionalGoldGain += amount;
    FloatAt(sm, enemy, sm.palette().GoldBonusColor, i18n::GetByProperty("floating_gold_stolen"));
    LogCount(sm, "combat_log_steals_gold", amount, CombatLog::Color::Yellow, enemy);
}

void Bleed(ShapesManager& sm, Monster& grusk, Enemy& enemy) {
    const eng::Color color = sm.palette().BleedingColor;
    if (sm.world().random().Value() < grusk.GetResistance(Resistance::Bleed)) {
        FloatAt(sm, enemy, color, i18n::GetByProperty("floating_resisted_bleed"));
        LogNamed(sm, "combat_log_causes_bleeding_wound_resisted", enemy);
        return;
    }
    FloatAt(sm, enemy, color, i18n::GetByProperty("floating_bleed"));
    grusk.AddStatusEffect(StatusEffectType::Bleed);
    LogNamed(sm, "combat_log_causes_bleeding_wound", enemy);
}

void ThrowWeb(ShapesManager& sm, Monster& grusk, Enemy& enemy) {
    const eng::Color color = sm.palette().WebColor;
    if (sm.world().random().Value() >= 0.75f) {
        FloatAt(sm, enemy, color, i18n::GetByProperty("floating_web"));
        grusk.AddStatusEffect(StatusEffectType::Webbed);
        LogNamed(sm, "combat_log_webs_you", enemy);
    } else {
        FloatAt(sm, enemy, color, i18n::GetByProperty("floating_web_missed"));
        LogNamed(sm, "combat_log_webs_you_evaded", enemy);
    }
}

void Disarm(ShapesManager& sm, Monster& grusk, Enemy& enemy) {
    FloatAt(sm, enemy, sm.palette().DisarmColor, i18n::GetByProperty("floating_disarm"));
    Play(sm, SoundEffects::Disarm);
    grusk.AddStatusEffect(StatusEffectType::Disarmed);
    LogNamed(sm, "combat_log_disarms_you", enemy);
}

void ShatterArmor(ShapesManager& sm, Monster& grusk, Enemy& enemy) {
    if (grusk.HasStatusEffect(StatusEffectType::ShatteredArmor)) return;
    FloatAt(sm, enemy, sm.palette().ArmorBonusColor,
            i18n::GetByProperty("floating_shattered_armor"));
    // The one skill line that names its enemy in red: the Grusk's armour is at stake.
    if (sm.combatLog)
        sm.combatLog->AddNamed(CombatLog::TextType::EnemySkill, "combat_log_armor_shattered",
                               NameField(enemy), CombatLog::Color::Red);
    grusk.AddStatusEffect(StatusEffectType::ShatteredArmor);
    Play(sm, SoundEffects::ArmorHit);
}

}  // namespace

bool FireOnGrusk(ShapesManager& sm, SpecialEnemySkills skill, const SkillCall& call) {
    Enemy& enemy = call.enemy;
    const bool landed = call.damageDealt > 0;
    Monster* grusk = sm.monster;
    switch (skill) {
        case SpecialEnemySkills::StealGold:
            if (grusk) StealGold(sm, *grusk, enemy);
            return true;
        case SpecialEnemySkills::Bleed:
            if (grusk && landed) Bleed(sm, *grusk, enemy);
            return true;
        case SpecialEnemySkills::ThrowsWeb:
            if (grusk && landed) ThrowWeb(sm, *grusk, enemy);
            return true;
        case SpecialEnemySkills::Burn:
            if (grusk && landed) {
                grusk->AddStatusEffect(StatusEffectType::Burn);
                LogNamed(sm, "combat_log_causes_burning", enemy);
            }
            return true;
        case SpecialEnemySkills::Disarm:
            if (grusk && landed) Disarm(sm, *grusk, enemy);
            return true;
        case SpecialEnemySkills::ShatterArmor:
            if (grusk && landed) ShatterArmor(sm, *grusk, enemy);
            return true;
        default:
            return false;
    }
}

}  // namespace grusk::EnemySkills
