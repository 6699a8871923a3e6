// Random events: cards drawn between waves. An event has options, an option leads to one of
// its results drawn by weight, and a result's effects change the Grusk, the run, the board,
// the waves or lasting state (turn/events/EventEffects.cpp). Conditions hide events, options
// and results that do not fit the Grusk's state. The definitions are the shipped
// "Events/events"; the run keeps a deck of event ids (`GameValues::possibleEvents`) so an
// event comes at most once until the deck is used up.
//
// The rules here never reach the scene: what an effect needs of the board, the thresholds
// and the lasting tentacles it asks of an `EventHost`, which the game scene implements.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnemyType.h"
#include "core/SoundEffects.h"
#include "core/StatusEffectType.h"
#include "turn/TurnContext.h"

namespace eng {
class Prefs;
}

namespace grusk {
class CombatLog;
}

namespace grusk::Events {

/// What an event's effects ask of the game beyond the Grusk and the run values.
class EventHost {
  public:
    virtual ~EventHost() = default;
    virtual int GoldRequiredForUpdate() const = 0;
    virtual int LootRequiredForUpdate() const = 0;
    virtual float XPRequiredForLevelUp() const = 0;
    virtual float XPRequiredForPreviousLevel() const = 0;
    /// The earned tentacles are added to the lasting count now.
    virtual void StoreAndSaveTentacles() = 0;
    /// `n` tiles that are neither enemies nor magic swords become magic swords.
    virtual void SpawnMagicSwords(int n) = 0;
    /// `n` enemies of that kind, or of kinds drawn from the wave when none is given.
    virtual void SpawnEnemies(int n, std::optional<EnemyType> kind, bool strong) = 0;
    /// One big enemy at a random place.
    virtual void SpawnBigEnemy() = 0;
    /// Every enemy of that kind leaves the board for a tile without enemies.
    virtual void RemoveEnemies(EnemyType kind) = 0;
    /// Shows that a feature was unlocked.
    virtual void ShowUnlock(const std::string& featureId) = 0;
};

/// What conditions read and effects change.
struct EventContext {
    RunContext run;
    eng::Prefs* prefs = nullptr;
    CombatLog* log = nullptr;
    EventHost* host = nullptr;
};

/// The preference prefix of the event flags ("EVENT_FLAG_" + name: 1 set, 0 or absent not).
inline constexpr const char* kFlagPrefix = "EVENT_FLAG_";
/// As the value of a spawning effect: kinds drawn from the current wave.
inline constexpr const char* RANDOM_ENEMY_KEY = "Random";

struct Condition {
    enum class Type {
        HEALTH_ABOVE = 0,
        IS_CLASS = 1,
        HAS_ITEM_WITH_IDENTIFIER = 2,
        NOT_HAS_ITEM_WITH_IDENTIFIER = 3,
        ARMOR_ABOVE = 4,
        ARMOR_BELOW = 5,
        HAS_COLLECTIBLE = 6,
        HAS_SKILL = 7,
        ENEMY_UNLOCKED = 8,
        IS_NOT_CLASS = 9,
        GOLD_ABOVE = 10,
        HAS_UNLOCKED = 11,
        HAS_NOT_SKILL = 12,
        HAS_TENTACLES_ABOVE = 13,
        HAS_FLAG = 14,
        HAS_NOT_FLAG = 15,
        GOLD_PERCENT_ABOVE = 16,
        HAS_STATUS_EFFECT = 17,
        HAS_NOT_STATUS_EFFECT = 18,
        GOLD_PERCENT_BELOW = 19,
    };
    /// The picture an option shows for a condition: none, the class named by the value,
    /// a consumable, the feature named by the value, or the gold coin.
    enum class Icon { None, Class, Explosives, EmergencyPotion, Feature, GoldCoin };

    std::string type;
    std::string value;
    Type typeAsEnum = Type::HEALTH_ABOVE;

    bool IsFulfilled(const EventContext& ctx) const;
    bool IsInverted() const;
    Icon GetIcon() const;
};

struct Effect {
    enum class Type {
        REMOVE_EVENT = 0,
        GAIN_HEALTH,
        GET_DAMAGED,
        WAVE_BONUS_EXTRA_DAMAGE,
        GAIN_FULL_LOOT,
        GAIN_LEVEL,
        GAIN_HALF_LEVEL,
        GAIN_STATUS_EFFECT,
        WAVE_BONUS_CURSED,
        WAVE_BONUS_ALLY_SPIDER,
        LOSE_ALL_ARMOR,
        LOSE_ALL_LOOT,
        LOSE_COLLECTIBLE,
        GAIN_MAX_HP,
        GAIN_HALF_GOLD,
        GAIN_FULL_GOLD,
        SPAWN_MAGIC_SWORD,
        GAIN_LOOT_PERCENT,
        GAIN_COLLECTIBLE,
        GAIN_GOLD_PERCENT,
        SPAWN_4_ENEMIES,
        SPAWN_8_ENEMIES,
        REMOVE_ENEMIES,
        REMOVE_FROM_WAVE,
        INCREASE_SKILL,
        LOSE_ALL_GOLD,
        WAVE_BONUS_BLESSED,
        WAVE_BONUS_SURPRISED,
        WAVE_BONUS_NO_FLIGHT,
        WAVE_BONUS_POTION_POTENCY,
        WAVE_BONUS_EXTRA_MAX_HP,
        GAIN_LEVEL_PERCENT,
        WAVE_BONUS_ALLY_DOG,
        GAIN_ENEMY_XP,
        GO_BACK_TO_EVENT_INSTEAD_OF_CLOSE,
        GO_TO_EVENT,
        ADD_ENEMY_TO_WAVE,
        CONVERT_GOLD_TO_XP,
        GAIN_MAX_ARMOR,
        GAIN_ARMOR,
        GAIN_WEAPON_TILE_DAMAGE,
        LOSE_GOLD,
        STORE_TENTACLES,
        LOSE_ALL_TENTACLES,
        SPAWN_ENEMY,
        PROLONG_WAVE,
        GET_DAMAGED_PERCENT,
        LOSE_ITEM_WITH_IDENTIFIER,
        GAIN_FULL_GOLD_5,
        WAVE_BONUS_UNHOLY_RITUAL,
        SPAWN_2_STRONG_ENEMIES,
        UNLOCK_FEATURE,
        SET_FLAG,
        UNSET_FLAG,
        LOSE_GOLD_PERCENT,
        LOSE_STATUS_EFFECT,
        SPAWN_BIG_ENEMY,
    };

    std::string type;
    std::string value;
    float wave_scale_factor = 0;
    Type typeAsEnum = Type::REMOVE_EVENT;

    /// The value as an integer (or float), times max(1, factor x the current wave) when the
    /// effect scales; 0 for a value that is no number.
    int GetScaledIntValue(const EventContext& ctx) const;
    float GetScaledFloatValue(const EventContext& ctx) const;
    /// Changes the game; writes its combat-log line.
    void Apply(EventContext& ctx) const;
    /// The effect's line on the result side of the card; empty for the flags.
    std::string Translated(const EventContext& ctx) const;
};

/// Damage of an event: never kills (at most health - 1), ignores armour; the damage dealt.
int DamagePlayer(EventContext& ctx, int value);

struct Result {
    std::string description_key;
    std::string image_name;
    float chance = 0;
    std::vector<Effect> effects;
    std::vector<Condition> conditions;
    std::string soundEffect;
    std::string achievement;
    SoundEffects soundEffectAsEnum = SoundEffects::None;

    bool IsViable(const EventContext& ctx) const;
};

struct Option {
    std::string description_key;
    std::string icon_name;
    std::vector<Condition> conditions;
    std::vector<Result> results;

    bool IsViable(const EventContext& ctx) const;
    std::vector<const Result*> GetViableResults(const EventContext& ctx) const;
    /// A viable result drawn by `chance` (the last viable one when the walk picks none);
    /// null when none is viable.
    const Result* GetRandomResult(const EventContext& ctx, eng::Random& random) const;
    struct ConditionImage {
        Condition::Icon icon = Condition::Icon::None;
        std::string value;
        bool inverted = false;
    };
    /// The icons of the conditions that have one, in order.
    std::vector<ConditionImage> GetConditionImages() const;
};

struct Event {
    int id = 0;
    std::string name_key;
    std::string description_key;
    std::string image_name;
    float chance = 0;
    std::vector<Condition> conditions;
    std::vector<Option> options;

    bool IsViable(const EventContext& ctx) const;
    std::vector<const Option*> GetViableOptions(const EventContext& ctx) const;
};

/// The names of the members, in value order.
std::vector<std::string_view> ConditionTypeNames();
std::vector<std::string_view> EffectTypeNames();
std::optional<Condition::Type> ConditionTypeFromName(std::string_view name);
std::optional<Effect::Type> EffectTypeFromName(std::string_view name);
/// Status effects by member name (case counts), as conditions and effects name them.
std::optional<StatusEffectType> StatusEffectTypeFromName(std::string_view name);

class EventManager final {
  public:
    /// How a result's sound name becomes a sound; none for a name that names none.
    using SoundByName = std::function<std::optional<SoundEffects>(std::string_view)>;

    /// Reads the definitions (`{"events": [...]}`), sorted by id. An event with a type or
    /// sound name that names nothing is left out with one log line; false (nothing loaded)
    /// when the text is no such object.
    bool LoadFromJson(std::string_view text, const SoundByName& sounds);
    const std::vector<Event>& All() const { return events_; }
    void Add(Event e);

    const Event* GetEvent(int id) const;
    /// Draws a viable event by `chance` from the deck and takes its id out. An empty deck is
    /// filled with every id; a deck with no viable event is refilled once. Null when no
    /// event is viable.
    const Event* GetRandomEvent(std::vector<int>& deck, const EventContext& ctx,
                                eng::Random& random) const;

  private:
    std::vector<Event> events_;
};

}  // namespace grusk::Events
