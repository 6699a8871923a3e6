// The rows a leaderboard screen shows: the leading rows, a placeholder where ranks are
// skipped, the rows around the player and a closing placeholder; one row per player, a tie
// with the row above shown without its rank, the player's own row marked.
#pragma once

#include <vector>

#include "online/ServiceReplies.h"

namespace grusk {

struct LeaderboardRow {
    /// A row without content where ranks are skipped.
    bool placeholder = false;
    /// The entry shown (unset for a placeholder).
    const online::LeaderboardEntry* entry = nullptr;
    /// The rank shown; -1 for an empty rank (a tie with the row above).
    int rank = -1;
    /// The signed-in player's own row.
    bool self = false;
};

/// The row plan of `board`; `myId` is the signed-in player's id (0 or less: none). The rows
/// point into `board`, which must outlive them.
std::vector<LeaderboardRow> PlanLeaderboardRows(const online::Leaderboard& board, int myId);

/// The boards in the order the screen pages through them: the global one, then the class
/// boards of Newbie, Adventurer, Warrior, Thief, Mage and Guardian.
inline constexpr int kLeaderboardScreenOrder[] = {1, 2, 3, 4, 6, 5, 7};

}  // namespace grusk
