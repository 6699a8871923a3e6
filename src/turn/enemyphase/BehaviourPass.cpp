// The behaviour pass of the enemy phase: the enemies' timed actions count down and act.
// Every enemy that will attack now is listed first, column by column and in each column from
// the bottom row up; sleeping, stunned and frozen enemies are not, so their counts do not
// move, and neither does a dead enemy waiting to be taken off. Then each listed enemy runs its
// behaviours in turn, and the phase waits as long as the longest of them asks.
//
// A behaviour may summon, swap, transform or take tiles off the board, its own included.
// The pass holds every listed enemy while it runs, so none is freed under it, and skips an
// enemy that an earlier behaviour took off the board (a blast, a flight).
#include <algorithm>
#include <memory>

#include "enemies/Enemy.h"
#include "scene/SceneBehaviourBoard.h"
#include "scene/ShapesManager.h"

namespace grusk {

float ShapesManager::EnemiesUpdateBehaviour() {
    std::vector<std::shared_ptr<Shape>> listed;
    for (int column = 0; column < ShapesArray::Columns; ++column)
        for (int row = 0; row < ShapesArray::Rows; ++row) {
            auto* e = dynamic_cast<Enemy*>(shapes(row, column));
            if (!e || e->Killed() || !e->WillAttack()) continue;
            // A big enemy covers several cells; it runs once.
            if (std::any_of(listed.begin(), listed.end(),
                            [e](const auto& held) { return held.get() == e; }))
                continue;
            if (auto held = board.Share(e)) listed.push_back(std::move(held));
        }
    SceneBehaviourBoard host(*this);
    float longest = 0;
    for (const auto& held : listed) {
        auto& e = static_cast<Enemy&>(*held);
        if (!host.StillOnBoard(e)) continue;
        longest = std::max(longest, e.UpdateBehaviours(host));
    }
    return longest;
}

}  // namespace grusk
