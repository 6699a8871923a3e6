#include "online/LeaderboardRows.h"

#include <algorithm>
#include <set>

namespace grusk {

std::vector<LeaderboardRow> PlanLeaderboardRows(const online::Leaderboard& board, int myId) {
    std::vector<LeaderboardRow> rows;
    std::set<int> shown;
    int lastPlacing = -1;
    const auto add = [&](const online::LeaderboardEntry& e) {
        // Each player gets the row made first; the leading list comes first.
        if (!shown.insert(e.id).second) return;
        LeaderboardRow row;
        row.entry = &e;
        if (e.placing == lastPlacing) {
            row.rank = -1;
        } else {
            row.rank = e.placing;
            lastPlacing = e.placing;
        }
        row.self = myId > 0 && e.id == myId;
        rows.push_back(row);
    };
    for (const auto& e : board.leader) add(e);
    // Ranks skipped between the two lists; a board without leading rows counts from 0, so
    // one that starts at rank 1 gets no placeholder above it.
    if (!board.entries.empty() && board.entries.front().placing - std::max(lastPlacing, 0) >= 2)
        rows.push_back({true});
    for (const auto& e : board.entries) add(e);
    if (board.entries.size() > board.leader.size()) rows.push_back({true});
    return rows;
}

}  // namespace grusk
