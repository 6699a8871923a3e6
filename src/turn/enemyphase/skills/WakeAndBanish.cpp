// A general's horn wakes every other enemy that has been on the board a turn; a cleric
// banishes the skeletons beside it with 100 damage that no armour stops. A banished
// skeleton stays in its cell until the attack step's death check takes it.
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "scene/Colors.h"
#include "scene/ShapesManager.h"
#include "shell/i18n/i18n.h"
#include "turn/enemyphase/skills/SkillSupport.h"

namespace grusk::EnemySkills {

namespace {

void KillUndead(ShapesManager& sm, const SkillCall& call) {
    for (Shape* s : sm.GetTilesAdjacentToOfType(call.obj, TileType::Enemy)) {
        Enemy* e = EnemyIn(s);
        if (!IsTarget(e) || !e->IsUndead()) continue;
        e->DealDamage(100, 10000);
        EffectAt(sm, EffectPrefab::BanishUndead, *e, 5.0f);
        Play(sm, SoundEffects::BanishUndead);
        FloatAt(sm, *e, sm.palette().BanishUndeadColor,
                i18n::GetByProperty("floating_banish_undead"));
        LogNamed(sm, "combat_log_enemy_turn_undead", call.enemy);
    }
}

void WakeEnemies(ShapesManager& sm, const SkillCall& call) {
    int woken = 0;
    for (Enemy* e : sm.GetAllEnemies()) {
        if (e == &call.enemy || !IsTarget(e) || e->HasBeenAwaken || e->Age < 1) continue;
        e->HasBeenAwaken = true;
        ++woken;
    }
    if (woken == 0) return;
    if (eng::GameObject* go = sm.ObjectOf(&call.enemy))
        sm.ShowBonusText(go->transform(), {0, 0, 0}, {0, 1, 0}, sm.palette().LeaderColor,
                         i18n::GetByProperty("floating_awaken"));
    LogCount(sm, "combat_log_wakes_enemies", woken, CombatLog::Color::Yellow, call.enemy);
}

}  // namespace

bool FireWakeOrBanish(ShapesManager& sm, SpecialEnemySkills skill, const SkillCall& call) {
    switch (skill) {
        case SpecialEnemySkills::KillUndead:
            KillUndead(sm, call);
            return true;
        case SpecialEnemySkills::WakesEnemies:
            WakeEnemies(sm, call);
            return true;
        default:
            return false;
    }
}

}  // namespace grusk::EnemySkills
