// The Grusk's resistances, one entry each in `Monster::resistances`.
#pragma once

namespace grusk {

enum class Resistance { Fear = 0, Bleed = 1, Poison = 2 };
inline constexpr int kResistanceCount = 3;

}  // namespace grusk
