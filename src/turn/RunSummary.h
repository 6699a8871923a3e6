// The facts of a finished Vigrun that travel with its score (in the local high-score table
// and to the online boards), and their text.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace grusk {

/// The facts of a finished Vigrun that travel with its score.
struct RunSummary {
    int namePart1 = 0, namePart2 = 0;
    int monsterClass = 0;
    /// Active skills: type and level; none for an empty place.
    std::array<std::optional<std::array<int, 2>>, 4> skills;
    /// Equipment by item type (weapon ... pet): identifier, level, text index.
    std::array<std::optional<std::array<int, 3>>, 6> items;
    std::string causeOfDeath;
    int wave = 0, turn = 0, kills = 0, gold = 0, loot = 0, level = 0, xp = 0, armor = 0, health = 0;
};

/// The summary text: six "|"-parts (name, class, skills, items, cause, counters).
std::string SummaryText(const RunSummary& run);

}  // namespace grusk
