// A quest: goals to reach in a Vigrun and effects that change the Vigrun while it is the
// current quest. This holds what the game scene reads of it (its effects, reward and
// keys); the goals and the quest definitions come with the quests.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EnemyType.h"

namespace grusk::Quests {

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
    int TentacleReward = 0;
    std::string Achievement_Key;
    std::string Name_Key;
    /// In definition order.
    std::vector<Effect> Effects;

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
