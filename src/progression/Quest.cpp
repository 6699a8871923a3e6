#include "progression/Quest.h"

#include <array>
#include <cctype>

namespace grusk::Quests {

namespace {

constexpr std::array<std::string_view, 7> kEffectTypeNames = {
    "INCREASED_SPAWN_CHANCE",  "CAN_SPAWN_UNDEAD", "CAN_SPAWN_ELEMENTALS", "ONLY_SPAWN",
    "NO_SHIELDS_TOWARDS_LOOT", "NO_PEASANTS",      "NO_GOLD_TOWARDS_SHOP",
};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::optional<Effect::EffectType> EffectTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kEffectTypeNames.size(); ++i)
        if (EqualIgnoringCase(name, kEffectTypeNames[i])) return static_cast<Effect::EffectType>(i);
    return std::nullopt;
}

std::string_view EffectTypeName(Effect::EffectType type) {
    const auto i = static_cast<size_t>(type);
    return i < kEffectTypeNames.size() ? kEffectTypeNames[i] : std::string_view();
}

Effect Effect::Of(EffectType type, std::string value) {
    Effect e;
    e.Type = std::string(EffectTypeName(type));
    e.Value = std::move(value);
    e.TypeAsEnum = type;
    return e;
}

bool Effect::Resolve() {
    auto t = EffectTypeFromName(Type);
    if (t) TypeAsEnum = *t;
    return t.has_value();
}

std::optional<EnemyType> Effect::GetEnemyType() const {
    for (int i = 0; i < kEnemyTypeCount; ++i) {
        const auto et = static_cast<EnemyType>(i);
        if (HasKind(et) && EqualIgnoringCase(Value, EnemyTypeName(et))) return et;
    }
    return std::nullopt;
}

bool Quest::ResolveEffects() {
    bool all = true;
    for (auto& e : Effects) all = e.Resolve() && all;
    // An effect whose type names none must not count as the first type.
    std::erase_if(Effects, [](const Effect& e) { return !EffectTypeFromName(e.Type); });
    return all;
}

bool Quest::HasEffect(Effect::EffectType type) const {
    return GetEffect(type) != nullptr;
}

const Effect* Quest::GetEffect(Effect::EffectType type) const {
    for (const auto& e : Effects)
        if (e.TypeAsEnum == type) return &e;
    return nullptr;
}

std::vector<const Effect*> Quest::GetEffects(Effect::EffectType type) const {
    std::vector<const Effect*> out;
    for (const auto& e : Effects)
        if (e.TypeAsEnum == type) out.push_back(&e);
    return out;
}

}  // namespace grusk::Quests
