// The Grusk's starting stats: the one place where they are set. A new player should live
// through the first two waves with ordinary play (peasants hit for 1 to 2 in wave 1 and 2,
// the first bosses for about 5 to 7 before armour).
#pragma once

namespace grusk {

struct GruskStartingStats final {
    /// About ten turns of a wave-2 board's attacks with no healing at all.
    static constexpr int Health = 50;
    /// A chain of two swords and a peasant kills it outright in the first waves.
    static constexpr int Damage = 2;
    /// Takes a first boss's hit without losing health; below the BULWARK mark of 10.
    static constexpr int Armor = 8;
    /// Plain armour: every absorbed point is worn away, so shields keep mattering.
    static constexpr float ArmorDurability = 0.0f;
};

}  // namespace grusk
