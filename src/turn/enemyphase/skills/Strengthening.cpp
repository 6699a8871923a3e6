// Skills that strengthen other enemies: healers mend the enemies around them, bards and
// generals raise damage, smiths raise armour, around them or over the whole board. The ring
// and whole-board passes visit cells, so an enemy that covers several cells of the pass is
// strengthened once per cell; the armour pass over all enemies takes each enemy once.
#include "enemies/Enemy.h"
#include "scene/Colors.h"
#include "scene/ShapesManager.h"
#include "shell/i18n/i18n.h"
#include "turn/enemyphase/skills/SkillSupport.h"

namespace grusk {

namespace {

using namespace EnemySkills;

// The glow of the heal and the damage buff stays this long.
constexpr float kBuffEffectSeconds = 4.0f;

void RaiseDamage(ShapesManager& sm, Enemy& caster, Enemy& target) {
    target.Damage += 1;
    FloatAt(sm, target, sm.palette().BuffColor, i18n::GetByProperty("floating_buff"));
    EffectAt(sm, EffectPrefab::BoostBurst, target, kBuffEffectSeconds);
    LogPair(sm, "combat_log_increase_damage", caster, target);
}

void RaiseArmor(ShapesManager& sm, Enemy& target) {
    target.Armor += 1;
    FloatAt(sm, target, sm.palette().BuffColor, i18n::GetByProperty("floating_buff"));
    EffectAt(sm, EffectPrefab::ArmorGiven, target, kBuffEffectSeconds);
}

bool Attacks(const Enemy& e) {
    return !e.Config || e.Config->GetAttackType() != AttackType::None;
}

}  // namespace

void ShapesManager::HealEnemiesSurrounding(Enemy& enemy, int row, int col) {
    for (auto [r, c] : RingCells(row, col)) {
        Enemy* other = EnemyIn(shapes(r, c));
        if (!IsTarget(other) || other == &enemy || !other->HealBy(1)) continue;
        Play(*this, SoundEffects::MagicHealing);
        FloatAt(*this, *other, palette().PotionBonusColor, i18n::GetByProperty("floating_healed"));
        EffectAt(*this, EffectPrefab::WandHeal, *other, kBuffEffectSeconds);
        LogPairCount(*this, "combat_log_heals_other", 1, CombatLog::Color::Red, enemy, *other);
    }
}

void ShapesManager::BuffEnemiesSurrounding(Enemy& caster, int row, int col) {
    for (auto [r, c] : RingCells(row, col)) {
        Enemy* other = EnemyIn(shapes(r, c));
        if (IsTarget(other) && other != &caster) RaiseDamage(*this, caster, *other);
    }
}

void ShapesManager::BuffEnemies(Enemy& caster) {
    for (int c = 0; c < ShapesArray::Columns; ++c)
        for (int r = 0; r < ShapesArray::Rows; ++r) {
            Enemy* e = EnemyIn(shapes(r, c));
            if (IsTarget(e) && Attacks(*e)) RaiseDamage(*this, caster, *e);
        }
}

void ShapesManager::IncreaseArmorSurrounding(Enemy& enemy, int row, int col) {
    bool any = false;
    for (auto [r, c] : RingCells(row, col)) {
        Enemy* other = EnemyIn(shapes(r, c));
        if (!IsTarget(other) || other == &enemy) continue;
        RaiseArmor(*this, *other);
        LogPairCount(*this, "combat_log_increase_armor", 1, CombatLog::Color::Yellow, enemy,
                     *other);
        any = true;
    }
    if (any) Play(*this, SoundEffects::EnemyArmorBuff);
}

void ShapesManager::IncreaseArmorAll(Enemy& caster, int row, int col) {
    int buffed = 0;
    for (Enemy* e : GetAllEnemies()) {
        if (!IsTarget(e) || (e->Row == row && e->Column == col)) continue;
        RaiseArmor(*this, *e);
        ++buffed;
    }
    if (buffed == 0) return;
    Play(*this, SoundEffects::EnemyArmorBuff);
    LogCount(*this, "combat_log_increase_armor_all", buffed, CombatLog::Color::Yellow, caster);
}

namespace EnemySkills {

bool FireStrengthening(ShapesManager& sm, SpecialEnemySkills skill, const SkillCall& call) {
    switch (skill) {
        case SpecialEnemySkills::HealOthers:
            sm.HealEnemiesSurrounding(call.enemy, call.row, call.col);
            return true;
        case SpecialEnemySkills::BuffOthers:
            sm.BuffEnemiesSurrounding(call.enemy, call.row, call.col);
            return true;
        case SpecialEnemySkills::BuffAll:
            sm.BuffEnemies(call.enemy);
            return true;
        case SpecialEnemySkills::BuffArmorAdjacent:
            sm.IncreaseArmorSurrounding(call.enemy, call.row, call.col);
            return true;
        case SpecialEnemySkills::BuffArmorAll:
            sm.IncreaseArmorAll(call.enemy, call.row, call.col);
            return true;
        default:
            return false;
    }
}

}  // namespace EnemySkills
}  // namespace grusk
