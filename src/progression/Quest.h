// A quest: goals to reach over one or more Vigruns, the conditions under which it is offered,
// effects that change the Vigrun while it is the current quest, and what finishing it pays.
// The records are read from the shipped quest definitions ("Quests/quests"); every type is
// written by name, matched ignoring case. How far a run has come toward the goals is
// measured in turn/QuestGoals.h, on the run's quest counters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnemyType.h"

namespace eng {
class Prefs;
}

namespace grusk {
class Unlockables;
}

namespace grusk::Quests {

/// The preference that names the current quest: absent reads 0 (the first quest of a new
/// player), -1 means none.
inline constexpr const char* kCurrentQuestIdKey = "CURRENT_QUEST_ID";
/// Read by FIRST_VIGRUN; only a quest's SET_PARAMETER_INT result writes it.
inline constexpr const char* kCompletedFirstVigrunKey = "COMPLETED_FIRST_VIGRUN";

/// When a quest may be offered.
struct UnlockCondition {
    enum class ConditionType {
        HAS_UNLOCKED_ENEMY = 0,
        FIRST_VIGRUN = 1,
        HAS_UNLOCKED_ANY_ENEMY = 2
    };
    std::string Type;
    std::string Value;
    ConditionType TypeAsEnum = ConditionType::HAS_UNLOCKED_ENEMY;

    bool Resolve();
    bool Fulfilled(const Unlockables& unlockables, const eng::Prefs* prefs) const;
};

/// One goal; the counters it reads are the run's quest counters.
struct Goal {
    enum class GoalType {
        KILL_50_ENEMIES_OF_TYPE = 0,
        KILL_50_ENEMIES_OF_TYPES = 1,
        KILL_100_ENEMIES_OF_TYPE = 2,
        COMPLETE_FIRST_VIGRUN = 3,
        KILL_BOSS_WITH_ONE_HIT = 4,
        SURVIVE_WAVES = 5,
        COLLECT_CHESTS = 6,
        COLLECT_DIAMONDS = 7,
        COLLECT_GOLD = 8,
        KILL_100_ENEMIES_OF_TYPES = 9,
        COLLECT_LOOT = 10,
    };
    std::string Type;
    std::string Value;
    std::vector<std::string> Values;
    GoalType TypeAsEnum = GoalType::KILL_50_ENEMIES_OF_TYPE;
    /// Set after loading: the kinds of the kill goals, the target of the counting goals.
    std::vector<EnemyType> ParsedEnemyTypes;
    int TargetIntValue = -1;

    bool Resolve();
    /// Parses the kinds or the target the type reads; false when one does not parse.
    bool PostProcess();
};

/// What finishing a quest does besides paying its tentacles.
struct Result {
    enum class ResultType { SET_PARAMETER_INT = 0 };
    std::string Type;
    std::string Value;
    std::string Value2;
    ResultType TypeAsEnum = ResultType::SET_PARAMETER_INT;

    bool Resolve();
    /// SET_PARAMETER_INT: the int preference `Value` becomes `Value2`; false (nothing
    /// written) when `Value2` is no integer or `Value` is not a preference a quest may set.
    bool Trigger(eng::Prefs& prefs) const;
};

/// The int preferences a quest's result may set: the first-Vigrun mark and the event flags.
/// The definitions are data, so they may not touch Fez, tentacles or settings.
bool IsSettableByQuest(std::string_view preference);

/// The Fez an abort of the stored quest costs: 10, 2 less for each bought blueprint that
/// makes it cheaper, nothing after more than four failed Vigruns on it.
int AbortCost(int cheaperAbortBlueprints, int timesFailed);
/// Quest 0, the first quest of a new player, is never aborted.
inline bool CanAbort(int questId) {
    return questId > 0;
}

/// The names of each enumeration's members, in value order (the validator reads them).
std::vector<std::string_view> ConditionTypeNames();
std::vector<std::string_view> GoalTypeNames();
std::vector<std::string_view> ResultTypeNames();
std::optional<Goal::GoalType> GoalTypeFromName(std::string_view name);

/// One effect of a quest while it is the current quest: which kinds appear, whether
/// peasants appear, and whether gold and loot count toward the shop and the loot bag.
struct Effect {
    enum class EffectType {
        /// `Value` (a kind) joins every new wave first and the pool of candidates
        /// n / 5 + 1 times.
        INCREASED_SPAWN_CHANCE = 0,
        /// Skeletons join the pool once.
        CAN_SPAWN_UNDEAD = 1,
        /// Earth and fire elementals join the pool once each.
        CAN_SPAWN_ELEMENTALS = 2,
        /// The pool holds only the kinds of these effects, and each wave's boss is one.
        ONLY_SPAWN = 3,
        /// Loot still counts for the quest but does not fill the loot bag.
        NO_SHIELDS_TOWARDS_LOOT = 4,
        /// Every new enemy is of a wave kind.
        NO_PEASANTS = 5,
        /// Gold still counts for the quest but does not fill the Grusk's purse.
        NO_GOLD_TOWARDS_SHOP = 6,
    };

    /// The effect's type as the definitions name it, matched ignoring case.
    std::string Type;
    /// An enemy kind's name for the spawn effects (read ignoring case).
    std::string Value;
    /// The member `Type` names; set after loading (`Resolve`), never read from the
    /// definitions.
    EffectType TypeAsEnum = EffectType::INCREASED_SPAWN_CHANCE;

    /// An effect of that type (its name written as the member's).
    static Effect Of(EffectType type, std::string value = {});
    /// Sets `TypeAsEnum` from `Type`; false when `Type` names no effect type.
    bool Resolve();
    /// The kind `Value` names, ignoring case; none when it names no kind with a kind object.
    std::optional<EnemyType> GetEnemyType() const;
};

/// The member of that name, ignoring case; none for a name that is no effect type.
std::optional<Effect::EffectType> EffectTypeFromName(std::string_view name);
/// The member's name, as the definitions write it.
std::string_view EffectTypeName(Effect::EffectType type);

class Quest final {
  public:
    int id = 0;
    /// Weight in the offer draw.
    float chance = 1;
    std::string Name_Key;
    std::string Description_Key;
    std::string Completed_Key;
    /// Granted on completion; empty for none.
    std::string Achievement_Key;
    /// Above 0: the offer shows the resets sign, and the spawn-change sign.
    int Resets = 0;
    int Affects_Spawn = 0;
    std::vector<UnlockCondition> UnlockConditions;
    bool ConditionsHaveAllToBeFullfilled = true;
    /// In definition order.
    std::vector<Effect> Effects;
    std::vector<Goal> Goals;
    std::vector<Result> Results;
    int TentacleReward = 1;

    /// Whether the quest may be offered (no conditions: always).
    bool IsAvailable(const Unlockables& unlockables, const eng::Prefs* prefs) const;
    /// The translated texts (empty for an empty key).
    std::string GetName() const;
    std::string GetDescription() const;
    std::string GetCompleted() const;

    /// Resolves every effect's type after loading; false when one names no effect type
    /// (that effect then changes nothing).
    bool ResolveEffects();
    /// One of the effects has that type.
    bool HasEffect(Effect::EffectType type) const;
    /// The first effect of that type, or null.
    const Effect* GetEffect(Effect::EffectType type) const;
    /// The effects of that type, in definition order; empty when there is none.
    std::vector<const Effect*> GetEffects(Effect::EffectType type) const;
};

}  // namespace grusk::Quests
