/*
 * Gives each effect its tick, its texts and its save record. An effect is saved as its type key
 * plus the JSON from ToSaveString; loading runs the other way, CreateEffectFor first making a
 * default object from the key and FromSaveString then filling it. A tick raises age, deals damage
 * if the effect has any, and clears alive once the age limit is reached.
 */
#include "enemies/EnemyEffect.h"

#include "core/SavedFields.h"
#include "core/TypeKeys.h"
#include "enemies/Enemy.h"
#include "engine/core/Json.h"
#include "shell/i18n/i18n.h"

namespace grusk::EnemyEffect {

namespace {

// Status-effect ticks pass any armour up to this much.
constexpr int kTickPiercing = 1000;

constexpr auto kEffectFields = [](auto& e, auto&& field) {
    field("alive", e.alive);
    field("age", e.age);
};

// Repeats the two base fields because an effect is saved through one list only; a new saved field
// of EnemyPoisoned must be added here, as the base list cannot see it.
constexpr auto kPoisonFields = [](auto& e, auto&& field) {
    field("alive", e.alive);
    field("age", e.age);
    field("amount", e.amount);
};

template <class Effect, class List>
bool ReadJson(Effect& effect, const std::string& json, List&& list) {
    // Text that does not parse or is no object returns false before a field is touched, so the
    // effect keeps its earlier values.
    auto j = eng::json::Parse<eng::json::OrderedJson>(json);
    if (!j || !j->is_object()) return false;
    saved::ReadFields(*j, effect, list);
    return true;
}

const std::string kBleedingKey = MakeTypeKey("EnemyEffect.EnemyBleeding");
const std::string kFrozenKey = MakeTypeKey("EnemyEffect.EnemyFrozen");
const std::string kPoisonedKey = MakeTypeKey("EnemyEffect.EnemyPoisoned");
const std::string kStunnedKey = MakeTypeKey("EnemyEffect.Stunned");

}  // namespace

std::string EnemyEffect::ToSaveString() const {
    return eng::json::Dump(saved::WriteFields(*this, kEffectFields));
}

bool EnemyEffect::FromSaveString(const std::string& json) {
    return ReadJson(*this, json, kEffectFields);
}

std::string_view EnemyBleeding::TypeKey() const {
    return kBleedingKey;
}
std::string EnemyBleeding::GetName() const {
    return i18n::GetByProperty("status_enemy_bleeding_title");
}
std::string EnemyBleeding::GetDescription() const {
    return i18n::GetByProperty("status_enemy_bleeding_description");
}
void EnemyBleeding::Cycle(Enemy& enemy) {
    ++age;
    enemy.DealDamage(1, kTickPiercing);
    // Age rises first, so the ticks at ages 1 to 4 each deal 1 damage and the fourth ends the
    // effect.
    if (age >= 4) alive = false;
}

std::string_view EnemyFrozen::TypeKey() const {
    return kFrozenKey;
}
std::string EnemyFrozen::GetName() const {
    return i18n::GetByProperty("status_enemy_frozen_title");
}
std::string EnemyFrozen::GetDescription() const {
    return i18n::GetByProperty("status_enemy_frozen_description");
}
void EnemyFrozen::Cycle(Enemy&) {
    ++age;
    if (age >= 2) alive = false;
}

std::string_view EnemyPoisoned::TypeKey() const {
    return kPoisonedKey;
}
std::string EnemyPoisoned::GetName() const {
    return i18n::GetByProperty("status_enemy_poisoned_title");
}
std::string EnemyPoisoned::GetDescription() const {
    return i18n::GetPlurals("status_enemy_poisoned_description").Get(amount, "G");
}
void EnemyPoisoned::Cycle(Enemy& enemy) {
    ++age;
    enemy.DealDamage(amount, kTickPiercing);
    // An amount of 3 is dealt on four ticks, 12 in all before the enemy's own rules apply.
    if (age >= DurationOfPoison) alive = false;
}
bool EnemyPoisoned::PoisonCured() {
    // Only the flag changes; Cycle does not test it, so skipping an ended poison is up to the
    // caller.
    alive = false;
    return true;
}
std::string EnemyPoisoned::ToSaveString() const {
    return eng::json::Dump(saved::WriteFields(*this, kPoisonFields));
}
bool EnemyPoisoned::FromSaveString(const std::string& json) {
    return ReadJson(*this, json, kPoisonFields);
}

std::string_view Stunned::TypeKey() const {
    return kStunnedKey;
}
std::string Stunned::GetName() const {
    return i18n::GetByProperty("status_enemy_stunned_title");
}
std::string Stunned::GetDescription() const {
    return i18n::GetByProperty("status_enemy_stunned_description");
}
void Stunned::Cycle(Enemy&) {
    ++age;
    if (age >= 2) alive = false;
}

std::unique_ptr<EnemyEffect> CreateEffectFor(std::string_view typeKey) {
    // A save from before the keys shared one qualification names the class the old way.
    std::string current;
    // The old ending is swapped for the current one before comparing. The string is declared
    // outside this block because typeKey then views it down to the last comparison.
    if (typeKey.ends_with(kOldEnemyEffectQualification)) {
        current =
            std::string(typeKey.substr(0, typeKey.size() - kOldEnemyEffectQualification.size())) +
            std::string(kTypeKeyQualification);
        typeKey = current;
    }
    if (typeKey == kBleedingKey) return std::make_unique<EnemyBleeding>();
    if (typeKey == kFrozenKey) return std::make_unique<EnemyFrozen>();
    if (typeKey == kPoisonedKey) return std::make_unique<EnemyPoisoned>();
    if (typeKey == kStunnedKey) return std::make_unique<Stunned>();
    return nullptr;
}

}  // namespace grusk::EnemyEffect
