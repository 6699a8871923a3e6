// Kinds of damage; fire matters to the Grusk's death (an achievement) and to enemies.
#pragma once

namespace grusk {

enum class DamageType { Physical = 0, Fire = 1, Poison = 2, Ice = 3, Acid = 4 };

}  // namespace grusk
