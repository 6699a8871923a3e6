#include "enemies/Enemy.h"

#include <algorithm>
#include <limits>

#include "core/SavedFields.h"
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

namespace {

bool IsKnownKind(EnemyType e) {
    return EnemyTypeFromInt(static_cast<int>(e)).has_value();
}
bool IsBoardSize(int n) {
    return n >= 1 && n <= 6;
}

// The enemy record of the cell text; the writer and the reader both walk this list.
constexpr auto kEnemyFields = [](auto& e, auto&& field) {
    field("Health", e.Health);
    field("MaxHealth", e.MaxHealth);
    field("Armor", e.Armor);
    field("Damage", e.Damage);
    field("TypeOfEnemy", e.TypeOfEnemy, IsKnownKind);
    field("TypeOfEnemyToUnlock", e.TypeOfEnemyToUnlock, IsKnownKind);
    field("AdditionalGoldGain", e.AdditionalGoldGain);
    field("HealthMaxForWakeup", e.HealthMaxForWakeup);
    field("HasBeenAwaken", e.HasBeenAwaken);
    field("Age", e.Age);
    field("Width", e.Width, IsBoardSize);
    field("Height", e.Height, IsBoardSize);
    field("Fixed", e.Fixed);
};

}  // namespace

std::string Enemy::ToSaveString() const {
    return eng::json::Dump(saved::WriteFields(*this, kEnemyFields)) + "##" +
           (boss ? "BOSS" : "----") + (highRisk ? ",RISK" : ",----") +
           (strong ? ",STRONG" : ",----");
}

bool Enemy::FromSaveString(const std::string& text) {
    auto hash = text.find('#');
    auto j = eng::json::Parse(text.substr(0, hash));
    if (!j || !j->is_object()) return false;
    saved::ReadFields(*j, *this, kEnemyFields);
    boss = text.find("BOSS") != std::string::npos;
    highRisk = text.find("RISK") != std::string::npos;
    strong = text.find("STRONG") != std::string::npos;
    return true;
}

}  // namespace grusk
