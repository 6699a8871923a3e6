#include "enemies/Enemy.h"

#include <algorithm>
#include <limits>

#include "engine/core/Json.h"

namespace grusk {

void Enemy::SetTypeTo(EnemyType et, float difficultyFactor, float factorDraw, bool isBoss,
                      bool isHighRisk, bool isStrong, bool ageNewEnemies) {
    TypeOfEnemy = TypeOfEnemyToUnlock = et;
    float df = difficultyFactor > 0 ? difficultyFactor * factorDraw : difficultyFactor;
    boss = isBoss;
    highRisk = isHighRisk;
    strong = isStrong;
    Health = static_cast<int>(1.5f * df + 4.0f);
    if (boss && et != EnemyType::Peasant) Health *= 8;
    Armor = 0;
    Damage = static_cast<int>(df) + 1;
    MaxHealth = HealthMaxForWakeup = Health;
    skills.clear();
    immunities.clear();
    if (Age == 0 && ageNewEnemies) Age = 1;
}

bool Enemy::DealDamage(int amount, int armorpiercing) {
    if (Health <= 0) return true;
    int effectiveArmor =
        armorpiercing == std::numeric_limits<int>::max() ? 0 : std::max(0, Armor - armorpiercing);
    if (effectiveArmor >= amount) return false;
    Health -= amount - effectiveArmor;
    return Health <= 0;
}

bool Enemy::WouldBeKilledByDamage(int amount, int armorpiercing) const {
    return amount >= Health + std::max(0, Armor - armorpiercing);
}

bool Enemy::WillAttack() const {
    return Health < HealthMaxForWakeup || HasBeenAwaken || Age > MinimumAttackAge;
}

int Enemy::GetXPGain() const {
    return TypeOfEnemy == EnemyType::Peasant ? 10 : 20;
}

void Enemy::Reset() {
    Shape::Reset();
    Type = TileType::Enemy;
    highRisk = strong = boss = HasBeenAwaken = false;
    AdditionalGoldGain = 0;
    skills.clear();
    immunities.clear();
}

std::string Enemy::ToSaveString() const {
    eng::json::OrderedJson j;
    j["Health"] = Health;
    j["MaxHealth"] = MaxHealth;
    j["Armor"] = Armor;
    j["Damage"] = Damage;
    j["TypeOfEnemy"] = static_cast<int>(TypeOfEnemy);
    j["TypeOfEnemyToUnlock"] = static_cast<int>(TypeOfEnemyToUnlock);
    j["AdditionalGoldGain"] = AdditionalGoldGain;
    j["HealthMaxForWakeup"] = HealthMaxForWakeup;
    j["HasBeenAwaken"] = HasBeenAwaken;
    j["Age"] = Age;
    j["Width"] = Width;
    j["Height"] = Height;
    j["Fixed"] = Fixed;
    return eng::json::Dump(j) + "##" + (boss ? "BOSS" : "----") + (highRisk ? ",RISK" : ",----") +
           (strong ? ",STRONG" : ",----");
}

bool Enemy::FromSaveString(const std::string& text) {
    auto hash = text.find('#');
    auto j = eng::json::Parse(text.substr(0, hash));
    if (!j || !j->is_object()) return false;
    namespace J = eng::json;
    auto validKind = [](EnemyType e) { return EnemyTypeFromInt(static_cast<int>(e)).has_value(); };
    J::Read(*j, "Health", Health);
    J::Read(*j, "MaxHealth", MaxHealth);
    J::Read(*j, "Armor", Armor);
    J::Read(*j, "Damage", Damage);
    J::Read(*j, "TypeOfEnemy", TypeOfEnemy, validKind);
    J::Read(*j, "TypeOfEnemyToUnlock", TypeOfEnemyToUnlock, validKind);
    J::Read(*j, "AdditionalGoldGain", AdditionalGoldGain);
    J::Read(*j, "HealthMaxForWakeup", HealthMaxForWakeup);
    J::Read(*j, "HasBeenAwaken", HasBeenAwaken);
    J::Read(*j, "Age", Age);
    J::Read(*j, "Width", Width, [](int w) { return w >= 1 && w <= 6; });
    J::Read(*j, "Height", Height, [](int h) { return h >= 1 && h <= 6; });
    J::Read(*j, "Fixed", Fixed);
    boss = text.find("BOSS") != std::string::npos;
    highRisk = text.find("RISK") != std::string::npos;
    strong = text.find("STRONG") != std::string::npos;
    return true;
}

}  // namespace grusk
