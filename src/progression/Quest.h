// A quest: goals to reach in a Vigrun and effects that change the Vigrun while it is the
// current quest. This holds what the game scene reads of it (its effects, reward and
// keys); the goals and the quest definitions come with the quests.
#pragma once

#include <string>
#include <vector>

namespace grusk::Quests {

struct Effect {
    enum class EffectType {
        INCREASED_SPAWN_CHANCE = 0,
        CAN_SPAWN_UNDEAD = 1,
        CAN_SPAWN_ELEMENTALS = 2,
        ONLY_SPAWN = 3,
        NO_SHIELDS_TOWARDS_LOOT = 4,
        NO_PEASANTS = 5,
        NO_GOLD_TOWARDS_SHOP = 6,
    };
    EffectType Type = EffectType::INCREASED_SPAWN_CHANCE;
    /// An enemy kind's name for the spawn effects (read ignoring case).
    std::string Value;
};

class Quest final {
  public:
    int id = 0;
    int TentacleReward = 0;
    std::string Achievement_Key;
    std::string Name_Key;
    std::vector<Effect> Effects;

    /// One of the effects has that type.
    bool HasEffect(Effect::EffectType type) const;
    /// The effects of that type, in definition order.
    std::vector<const Effect*> GetEffects(Effect::EffectType type) const;
};

}  // namespace grusk::Quests
