// A general's horn wakes every other enemy that has been on the board a turn; a cleric
// banishes the skeletons beside it with 100 damage that no armour stops. A banished
// skeleton stays in its cell until the attack step's death check takes it.
#include "enemies/Enemy.h"
#include "tile/board/BoardModel.h"
#include "turn/BoardRules.h"
#include "turn/enemyphase/skills/SkillSupport.h"

namespace grusk::EnemySkills {

namespace {

void KillUndead(TurnContext& turn, const SkillCall& call) {
    for (Shape* s : BoardRules::GetTilesAdjacentToOfType(Cells(turn), call.obj, TileType::Enemy)) {
        Enemy* e = EnemyIn(s);
        if (!IsTarget(e) || !e->IsUndead()) continue;
        e->DealDamage(100, 10000);
        EffectAt(turn, EffectPrefab::BanishUndead, *e, 5.0f);
        Play(turn, SoundEffects::BanishUndead);
        FloatAt(turn, *e, ev::PaletteColor::BanishUndead, "floating_banish_undead");
        LogNamed(turn, "combat_log_enemy_turn_undead", call.enemy);
    }
}

void WakeEnemies(TurnContext& turn, const SkillCall& call) {
    int woken = 0;
    for (Enemy* e : BoardRules::GetAllEnemies(Cells(turn))) {
        if (e == &call.enemy || !IsTarget(e) || e->HasBeenAwaken || e->Age < 1) continue;
        e->HasBeenAwaken = true;
        ++woken;
    }
    if (woken == 0) return;
    FloatAt(turn, call.enemy, ev::PaletteColor::Leader, "floating_awaken", 0, true);
    LogCount(turn, "combat_log_wakes_enemies", woken, CombatLog::Color::Yellow, call.enemy);
}

}  // namespace

bool FireWakeOrBanish(TurnContext& turn, SpecialEnemySkills skill, const SkillCall& call) {
    switch (skill) {
        case SpecialEnemySkills::KillUndead:
            KillUndead(turn, call);
            return true;
        case SpecialEnemySkills::WakesEnemies:
            WakeEnemies(turn, call);
            return true;
        default:
            return false;
    }
}

}  // namespace grusk::EnemySkills
