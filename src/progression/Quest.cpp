/*
 * Turns the type names in quest records into enum values and answers what the game asks of a
 * quest: whether it can be offered, which effects it has and what its result writes. Parts start
 * as text; `Resolve` sets `TypeAsEnum` from `Type`, and `Goal::PostProcess` then parses the kinds
 * or the target which that type needs, so the order matters. `Fulfilled` and the effect lookups go
 * by `TypeAsEnum` alone.
 */
#include "progression/Quest.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/EnumRange.h"
#include "core/Utilities.h"
#include "engine/core/Prefs.h"
#include "progression/Unlockables.h"
#include "shell/i18n/i18n.h"

namespace grusk::Quests {

namespace {

// A name's place in its table is the value of its enumerator, because `FromNames` casts the index
// straight to the enum. A new member has to stand at the same place here as in the header:
// FIRST_VIGRUN at index 1 is `ConditionType` 1.
constexpr std::array<std::string_view, 3> kConditionTypeNames = {
    "HAS_UNLOCKED_ENEMY", "FIRST_VIGRUN", "HAS_UNLOCKED_ANY_ENEMY"};
constexpr std::array<std::string_view, 11> kGoalTypeNames = {"KILL_50_ENEMIES_OF_TYPE",
                                                             "KILL_50_ENEMIES_OF_TYPES",
                                                             "KILL_100_ENEMIES_OF_TYPE",
                                                             "COMPLETE_FIRST_VIGRUN",
                                                             "KILL_BOSS_WITH_ONE_HIT",
                                                             "SURVIVE_WAVES",
                                                             "COLLECT_CHESTS",
                                                             "COLLECT_DIAMONDS",
                                                             "COLLECT_GOLD",
                                                             "KILL_100_ENEMIES_OF_TYPES",
                                                             "COLLECT_LOOT"};
constexpr std::array<std::string_view, 1> kResultTypeNames = {"SET_PARAMETER_INT"};

// Used in both directions, by `EffectTypeFromName` and `EffectTypeName`, so the order has to
// follow `EffectType`.
constexpr std::array<std::string_view, 7> kEffectTypeNames = {
    "INCREASED_SPAWN_CHANCE",  "CAN_SPAWN_UNDEAD", "CAN_SPAWN_ELEMENTALS", "ONLY_SPAWN",
    "NO_SHIELDS_TOWARDS_LOOT", "NO_PEASANTS",      "NO_GOLD_TOWARDS_SHOP",
};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // `std::tolower` is undefined for negative values other than EOF, so a plain `char` that may
    // be negative is cast first.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

template <class Enum, size_t N>
std::optional<Enum> FromNames(const std::array<std::string_view, N>& names, std::string_view name) {
    auto i = IndexOfNameIgnoreCase(names, name);
    return i ? std::optional<Enum>(static_cast<Enum>(*i)) : std::nullopt;
}

// The views point at string literals, so the returned list stays valid for the life of the
// program.
template <size_t N>
std::vector<std::string_view> ListOf(const std::array<std::string_view, N>& names) {
    return {names.begin(), names.end()};
}

std::string Translated(const std::string& key) {
    return key.empty() ? std::string() : i18n::GetByProperty(key);
}

}  // namespace

std::vector<std::string_view> ConditionTypeNames() {
    return ListOf(kConditionTypeNames);
}
std::vector<std::string_view> GoalTypeNames() {
    return ListOf(kGoalTypeNames);
}
std::vector<std::string_view> ResultTypeNames() {
    return ListOf(kResultTypeNames);
}
std::optional<Goal::GoalType> GoalTypeFromName(std::string_view name) {
    return FromNames<Goal::GoalType>(kGoalTypeNames, name);
}

bool UnlockCondition::Resolve() {
    auto t = FromNames<ConditionType>(kConditionTypeNames, Type);
    // An unknown name leaves `TypeAsEnum` as it was, by default the first member, so the return
    // value is the only sign of failure.
    if (t) TypeAsEnum = *t;
    return t.has_value();
}

bool UnlockCondition::Fulfilled(const Unlockables& unlockables, const eng::Prefs* prefs) const {
    switch (TypeAsEnum) {
        case ConditionType::HAS_UNLOCKED_ENEMY: {
            auto kind = ParseEnemyTypeIgnoreCase(Value);
            return kind && unlockables.hasUnlocked(*kind);
        }
        case ConditionType::FIRST_VIGRUN:
            // Without preferences the player counts as new, the same as with the key absent or 0.
            return !prefs || prefs->GetInt(kCompletedFirstVigrunKey, 0) == 0;
        case ConditionType::HAS_UNLOCKED_ANY_ENEMY:
            return unlockables.hasUnlockedAnyEnemy();
    }
    return false;
}

bool Goal::Resolve() {
    auto t = GoalTypeFromName(Type);
    if (t) TypeAsEnum = *t;
    return t.has_value();
}

// Needs `TypeAsEnum` from `Resolve`, since the type decides whether `Value`, `Values` or neither
// is read. The list is cleared first so that a second call does not add the kinds twice; after a
// failure it can still hold the kinds parsed before the bad name.
bool Goal::PostProcess() {
    ParsedEnemyTypes.clear();
    auto kind = [this](std::string_view name) {
        auto et = ParseEnemyTypeIgnoreCase(name);
        if (!et || !HasKind(*et)) return false;
        ParsedEnemyTypes.push_back(*et);
        return true;
    };
    switch (TypeAsEnum) {
        case GoalType::KILL_50_ENEMIES_OF_TYPE:
        case GoalType::KILL_100_ENEMIES_OF_TYPE:
            return kind(Value);
        case GoalType::KILL_50_ENEMIES_OF_TYPES:
        case GoalType::KILL_100_ENEMIES_OF_TYPES:
            for (const std::string& v : Values)
                if (!kind(v)) return false;
            return true;
        case GoalType::COMPLETE_FIRST_VIGRUN:
            return true;
        // Types not named above land here, KILL_BOSS_WITH_ONE_HIT included, so a new type needs a
        // whole number in `Value` unless it gets its own case.
        default: {
            auto target = Utilities::ParseWholeInt(Value);
            if (!target) return false;
            TargetIntValue = *target;
            return true;
        }
    }
}

bool Result::Resolve() {
    auto t = FromNames<ResultType>(kResultTypeNames, Type);
    if (t) TypeAsEnum = *t;
    return t.has_value();
}

// With 3 blueprints the cost is 10 - 6 = 4; from 5 on `max` holds it at 0. The fifth failure makes
// the abort free whatever the blueprints.
int AbortCost(int cheaperAbortBlueprints, int timesFailed) {
    if (timesFailed > 4) return 0;
    return std::max(0, 10 - 2 * cheaperAbortBlueprints);
}

bool IsSettableByQuest(std::string_view preference) {
    constexpr std::string_view kFlagPrefix = "EVENT_FLAG_";
    // The key has to be longer than the prefix, so a bare EVENT_FLAG_ is refused. This comparison
    // is case-sensitive, unlike that of the type names.
    return preference == kCompletedFirstVigrunKey ||
           (preference.size() > kFlagPrefix.size() && preference.starts_with(kFlagPrefix));
}

bool Result::Trigger(eng::Prefs& prefs) const {
    auto v = Utilities::ParseWholeInt(Value2);
    if (!v || !IsSettableByQuest(Value)) return false;
    prefs.SetInt(Value, *v);
    prefs.Save();
    return true;
}

bool Quest::IsAvailable(const Unlockables& unlockables, const eng::Prefs* prefs) const {
    // Without this line a quest with no conditions and the flag off would reach the final return
    // and not be offered.
    if (UnlockConditions.empty()) return true;
    for (const UnlockCondition& c : UnlockConditions) {
        const bool holds = c.Fulfilled(unlockables, prefs);
        // The loop stops at the first condition that settles the answer: an unmet one when all are
        // needed, a met one when one is enough.
        if (ConditionsHaveAllToBeFullfilled && !holds) return false;
        if (!ConditionsHaveAllToBeFullfilled && holds) return true;
    }
    // Nothing settled it: with the flag set all conditions held, so true; with it off none held,
    // so false. The flag is itself the answer.
    return ConditionsHaveAllToBeFullfilled;
}

std::string Quest::GetName() const {
    return Translated(Name_Key);
}
std::string Quest::GetDescription() const {
    return Translated(Description_Key);
}
std::string Quest::GetCompleted() const {
    return Translated(Completed_Key);
}

std::optional<Effect::EffectType> EffectTypeFromName(std::string_view name) {
    for (size_t i = 0; i < kEffectTypeNames.size(); ++i)
        if (EqualIgnoringCase(name, kEffectTypeNames[i])) return static_cast<Effect::EffectType>(i);
    return std::nullopt;
}

std::string_view EffectTypeName(Effect::EffectType type) {
    const auto i = static_cast<size_t>(type);
    // A value outside the table gives an empty name instead of reading past the end.
    return i < kEffectTypeNames.size() ? kEffectTypeNames[i] : std::string_view();
}

// Fills in the text as well as the enum, because `ResolveEffects` judges an effect by `Type` and
// would drop one without a name.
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
    // `Resolve` stands left of `&&` so that it still runs for the later effects once one has
    // failed.
    for (auto& e : Effects) all = e.Resolve() && all;
    // An effect whose type names none must not count as the first type.
    std::erase_if(Effects, [](const Effect& e) { return !EffectTypeFromName(e.Type); });
    return all;
}

bool Quest::HasEffect(Effect::EffectType type) const {
    return GetEffect(type) != nullptr;
}

// The pointer goes into `Effects`, so it may dangle once that vector is changed.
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
