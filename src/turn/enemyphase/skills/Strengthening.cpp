// Skills that strengthen other enemies: healers mend the enemies around them, bards and
// generals raise damage, smiths raise armour, around them or over the whole board. The ring
// and whole-board passes visit cells, so an enemy that covers several cells of the pass is
// strengthened once per cell; the armour pass over all enemies takes each enemy once.
#include "enemies/Enemy.h"
#include "tile/board/BoardModel.h"
#include "turn/BoardRules.h"
#include "turn/enemyphase/skills/SkillSupport.h"

namespace grusk::EnemySkills {

namespace {

// The glow of the heal and the damage buff stays this long.
constexpr float kBuffEffectSeconds = 4.0f;

// Shared by the ring pass and the whole-board pass. Each call adds one point with its own text,
// glow and log line, so an enemy found in two cells ends with two points and two lines. Nothing in
// this file takes the points back.
void RaiseDamage(TurnContext& turn, Enemy& caster, Enemy& target) {
    target.Damage += 1;
    FloatAt(turn, target, ev::PaletteColor::Buff, "floating_buff");
    EffectAt(turn, EffectPrefab::BoostBurst, target, kBuffEffectSeconds);
    LogPair(turn, "combat_log_increase_damage", caster, target);
}

// Writes no log line, because the callers differ: the ring pass logs each target, the pass over
// all enemies logs one total.
void RaiseArmor(TurnContext& turn, Enemy& target) {
    target.Armor += 1;
    FloatAt(turn, target, ev::PaletteColor::Buff, "floating_buff");
    EffectAt(turn, EffectPrefab::ArmorGiven, target, kBuffEffectSeconds);
}

// An enemy without a Config counts as one that attacks. Only the whole-board damage pass asks
// this; the ring pass raises its neighbours whatever their attack type.
bool Attacks(const Enemy& e) {
    return !e.Config || e.Config->GetAttackType() != AttackType::None;
}

void HealEnemiesSurrounding(TurnContext& turn, Enemy& enemy, int row, int col) {
    for (auto [r, c] : RingCells(row, col)) {
        Enemy* other = EnemyIn(Cells(turn)(r, c));
        // The order matters. IsTarget must answer before the pointer is dereferenced, and HealBy
        // stands last because it performs the heal itself; when it reports false, the sound, the
        // text and the log line are skipped too.
        if (!IsTarget(other) || other == &enemy || !other->HealBy(1)) continue;
        Play(turn, SoundEffects::MagicHealing);
        FloatAt(turn, *other, ev::PaletteColor::PotionBonus, "floating_healed");
        EffectAt(turn, EffectPrefab::WandHeal, *other, kBuffEffectSeconds);
        LogPairCount(turn, "combat_log_heals_other", 1, CombatLog::Color::Red, enemy, *other);
    }
}

void BuffEnemiesSurrounding(TurnContext& turn, Enemy& caster, int row, int col) {
    for (auto [r, c] : RingCells(row, col)) {
        Enemy* other = EnemyIn(Cells(turn)(r, c));
        if (IsTarget(other) && other != &caster) RaiseDamage(turn, caster, *other);
    }
}

// Unlike the other passes, this one does not leave out the caster, so a caster that attacks raises
// its own damage as well. An enemy covering four cells gains 4.
void BuffEnemies(TurnContext& turn, Enemy& caster) {
    for (int c = 0; c < ShapesArray::Columns; ++c)
        for (int r = 0; r < ShapesArray::Rows; ++r) {
            Enemy* e = EnemyIn(Cells(turn)(r, c));
            if (IsTarget(e) && Attacks(*e)) RaiseDamage(turn, caster, *e);
        }
}

// Targets are logged one by one, but the sound plays once at the end, and only if somebody gained
// armour.
void IncreaseArmorSurrounding(TurnContext& turn, Enemy& enemy, int row, int col) {
    bool any = false;
    for (auto [r, c] : RingCells(row, col)) {
        Enemy* other = EnemyIn(Cells(turn)(r, c));
        if (!IsTarget(other) || other == &enemy) continue;
        RaiseArmor(turn, *other);
        LogPairCount(turn, "combat_log_increase_armor", 1, CombatLog::Color::Yellow, enemy, *other);
        any = true;
    }
    if (any) Play(turn, SoundEffects::EnemyArmorBuff);
}

void IncreaseArmorAll(TurnContext& turn, Enemy& caster, int row, int col) {
    int buffed = 0;
    for (Enemy* e : BoardRules::GetAllEnemies(Cells(turn))) {
        // The caster is recognised by position here, so row and col must match the Row and Column
        // stored in it.
        if (!IsTarget(e) || (e->Row == row && e->Column == col)) continue;
        RaiseArmor(turn, *e);
        ++buffed;
    }
    if (buffed == 0) return;
    Play(turn, SoundEffects::EnemyArmorBuff);
    LogCount(turn, "combat_log_increase_armor_all", buffed, CombatLog::Color::Yellow, caster);
}

}  // namespace

// True means the skill belongs to this group, even when no enemy was in reach; false means only
// that it is none of the five.
bool FireStrengthening(TurnContext& turn, SpecialEnemySkills skill, const SkillCall& call) {
    switch (skill) {
        case SpecialEnemySkills::HealOthers:
            HealEnemiesSurrounding(turn, call.enemy, call.row, call.col);
            return true;
        case SpecialEnemySkills::BuffOthers:
            BuffEnemiesSurrounding(turn, call.enemy, call.row, call.col);
            return true;
        case SpecialEnemySkills::BuffAll:
            BuffEnemies(turn, call.enemy);
            return true;
        case SpecialEnemySkills::BuffArmorAdjacent:
            IncreaseArmorSurrounding(turn, call.enemy, call.row, call.col);
            return true;
        case SpecialEnemySkills::BuffArmorAll:
            IncreaseArmorAll(turn, call.enemy, call.row, call.col);
            return true;
        default:
            return false;
    }
}

}  // namespace grusk::EnemySkills
