// The Grusk's starting stats: the one place where they are set. Chosen so that a new player
// lives through the first two waves with ordinary play: in those waves an awake peasant
// hits for 1 or 2 each turn, has 4 to 6 health, and about one new enemy falls in per turn;
// the first bosses have eight times a peasant's health. The board test of the first waves
// plays them out (tests/board/FirstWavesTest.cpp).
#pragma once

namespace grusk {

struct GruskStartingStats final {
    /// About fifteen turns of a wave-2 board's attacks (two to four awake peasants) with no
    /// healing at all.
    static constexpr int Health = 60;
    /// Counts once, at a chain's first enemy: a sword and two peasants (3 + 5) or three
    /// peasants alone kill a peasant of the first waves, so the board does not fill up.
    static constexpr int Damage = 5;
    /// Takes a first boss's hits for a few turns without losing health; below the BULWARK
    /// mark of 10, which must be earned.
    static constexpr int Armor = 8;
    /// Plain armour: every absorbed point is worn away, so shields keep mattering.
    static constexpr float ArmorDurability = 0.0f;
    /// Health per potion tile: a chain of three potions gives back a turn of attacks; with 1
    /// the healing falls behind the damage of the second wave.
    static constexpr float PotionEfficiency = 2.0f;
};

}  // namespace grusk
