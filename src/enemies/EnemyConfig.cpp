#include "enemies/EnemyConfig.h"

#include "enemies/Enemy.h"
#include "engine/core/Random.h"

namespace grusk::EnemyConfigurations {

namespace {

std::string PickFrom(const std::vector<std::string>& list, eng::Random* rng) {
    if (list.empty()) return {};
    const int i = rng ? rng->Range(0, static_cast<int>(list.size())) : 0;
    return list[static_cast<size_t>(i)];
}

}  // namespace

std::string EnemyConfig::GetName() const {
    return i18n::GetByProperty("enemy_" + GetTextKey() + "_name");
}

std::string EnemyConfig::GetDescription(eng::Random* rng) const {
    return PickFrom(i18n::GetList("enemy_" + GetTextKey() + "_description"), rng);
}

std::string EnemyConfig::GetQuote(eng::Random* rng) const {
    return PickFrom(i18n::GetList("enemy_" + GetTextKey() + "_quotes"), rng);
}

void TableKind::Configure(Enemy& enemy, float df, eng::Random* rng) {
    const EnemyKindFacts& k = *facts_;
    // Only a kind whose formula has a random part draws, once per set-up.
    const bool draws = k.health.timesDraw || k.armor.timesDraw || k.damage.timesDraw;
    const float draw = draws && rng ? rng->Value() : 0.0f;
    StatFormula health = k.health;
    if (IsBoss && k.bossHealth == BossHealth::FactorTimes8) health.a *= 8;
    enemy.Health = health.Of(df, draw);
    if (IsBoss && k.bossHealth == BossHealth::Times8) enemy.Health *= 8;
    enemy.Armor = k.armor.Of(df, draw);
    enemy.Damage = k.damage.Of(df, draw);
    for (const KindSkill& s : k.skills)
        if (s.when == When::Always || (s.when == When::Boss) == IsBoss)
            enemy.skills.push_back(s.skill);
    for (Immunity i : k.immunities) enemy.immunities.push_back(i);
}

SoundEffects TableKind::GetAttackSound(eng::Random* rng) const {
    if (facts_->otherAttackSound != SoundEffects::None && rng && rng->Range(0, 2) == 1)
        return facts_->otherAttackSound;
    return facts_->attackSound;
}

std::unique_ptr<EnemyConfig> CreateConfigFor(EnemyType et) {
    const EnemyKindFacts* facts = FindEnemyKind(et);
    if (!facts) return nullptr;
    return std::make_unique<TableKind>(*facts);
}

}  // namespace grusk::EnemyConfigurations

namespace grusk {

std::string GetEnemyName(EnemyType et) {
    auto config = EnemyConfigurations::CreateConfigFor(et);
    return config ? config->GetName() : "#ERROR#";
}

}  // namespace grusk
