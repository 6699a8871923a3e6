// The kinds of the Grusk's timed status effects.
#pragma once

#include <optional>

#include "core/EnumRange.h"

namespace grusk {

// `StatusEffectTypeFromInt` takes the first and last enumerators as its bounds, so the numbers
// must stay without gaps.
enum class StatusEffectType {
    Bleed = 0,
    Fear = 1,
    Webbed = 2,
    Burn = 3,
    TreasureHunt = 4,
    Disarmed = 5,
    SkillsFrozen = 6,
    DeathWalker = 7,
    HighRisk = 8,
    WisdomPotions = 9,
    WaveStatusEffect = 10,
    CarryingGnome = 11,
    Possessed = 12,
    ShatteredArmor = 13,
};

// 13 gives `ShatteredArmor`, while -1 and 14 give nullopt. An effect added at the end must replace
// the upper bound.
inline std::optional<StatusEffectType> StatusEffectTypeFromInt(long long v) {
    return EnumFromInt(v, StatusEffectType::Bleed, StatusEffectType::ShatteredArmor);
}

}  // namespace grusk
