// The acid spit: it hisses over the lizard, then eats into the Grusk. A Grusk without armour
// loses ten loot per point of damage (never below none) before the damage comes; the damage
// goes through armour, its first points removing armour outright. Killed by it, the Grusk
// died of acid.
#include <algorithm>

#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "player/Monster.h"
#include "scene/Colors.h"
#include "scene/GameManager.h"
#include "scene/SceneBehaviourBoard.h"

namespace grusk {

float SceneBehaviourBoard::SpitAcid(Enemy& enemy, int damage) {
    return sm_.SpitAcid(enemy, damage);
}

float ShapesManager::SpitAcid(Enemy& enemy, int damage) {
    events.Emit(ev::Sound{SoundEffects::AcidSpit, ev::SoundChannel::Combat});
    if (eng::GameObject* go = ObjectOf(&enemy))
        behaviourlook::ShowEffect(*this, EffectPrefab::AcidSpit, go->transform().position(), go,
                                  4.0f);
    if (combatLog)
        combatLog->AddNamed(CombatLog::TextType::EnemySkill, "combat_log_spits_acid",
                            behaviourlook::NameField(enemy), CombatLog::Color::Blue);
    damage = std::max(0, damage);
    if (monster && monster->Armor_ACT == 0 && gameManager) {
        // Ten loot a point, in a wider type: a saved damage may be large.
        const long long loss = std::min<long long>(10LL * damage, 10'000'000);
        const int change = gameManager->AddLoot(-static_cast<int>(loss));
        if (auto at = hudAnchor ? hudAnchor(ev::TextAnchor::LootLabel) : std::nullopt)
            ShowBonusText(*at, {0, -1, 0}, palette().PoisonColor,
                          i18n::GetPlurals("floating_dissolved_loot").Get(change));
        if (combatLog)
            combatLog->AddPlural(CombatLog::TextType::EnemySkill, "combat_log_dissolve_loot",
                                 -change, CombatLog::Color::Red);
    }
    if (combatLog)
        combatLog->AddPlural(CombatLog::TextType::EnemySkill, "combat_log_enemy_skill_damage",
                             damage, CombatLog::Color::Red);
    if (gameManager && gameManager->DealDamage(damage, false, DamageType::Acid, damage, false))
        gameManager->SetCauseOfDeath("cause_of_death_acid_spit");
    return 0.55f;
}

}  // namespace grusk
