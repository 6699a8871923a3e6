#include "player/TypeKeys.h"

#include <array>

#include "player/Skill.h"
#include "player/StatusEffect.h"

namespace grusk::TypeKeys {

namespace {
// The status-effect classes have no namespace; indexed by StatusEffectType.
constexpr std::array<std::string_view, 14> kStatusEffectClasses = {
    "Bleeding",     "Fear",          "Webbed",           "Burning",
    "TreasureHunt", "Disarmed",      "SkillsFrozen",     "DeathWalkerEffect",
    "HighRisk",     "XPforPotions",  "WaveStatusEffect", "CarryingGnome",
    "Possessed",    "ShatteredArmor"};
constexpr std::array<std::string_view, 4> kEnemyEffectClasses = {
    "EnemyEffect.EnemyBleeding", "EnemyEffect.EnemyFrozen", "EnemyEffect.EnemyPoisoned",
    "EnemyEffect.Stunned"};

/// The qualified name of a key with our suffix; none for a key without it.
std::optional<std::string_view> NameOf(std::string_view key) {
    if (key.size() <= kSuffix.size() || !key.ends_with(kSuffix)) return std::nullopt;
    return key.substr(0, key.size() - kSuffix.size());
}
}  // namespace

std::string Of(std::string_view qualifiedName) {
    return std::string(qualifiedName) + std::string(kSuffix);
}

std::unique_ptr<Skill::iSkill> MakeSkill(std::string_view key) {
    auto name = NameOf(key);
    if (!name || !name->starts_with("Skill.")) return nullptr;
    return Skill::GetSkill(name->substr(6));
}

std::unique_ptr<StatusEffect> MakeStatusEffect(std::string_view key) {
    // The effects' own registry knows every class by its key.
    return grusk::MakeStatusEffect(key);
}

std::string OfStatusEffect(StatusEffectType type) {
    auto i = static_cast<size_t>(type);
    return i < kStatusEffectClasses.size() ? Of(kStatusEffectClasses[i]) : std::string();
}

bool IsEnemyEffectKey(std::string_view key) {
    auto name = NameOf(key);
    if (!name) return false;
    for (auto n : kEnemyEffectClasses)
        if (n == *name) return true;
    return false;
}

}  // namespace grusk::TypeKeys
