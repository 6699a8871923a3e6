#include "progression/Unlockables.h"

namespace grusk {

void Unlockables::UnlockType(EnemyType et) {
    if (!HasKind(et) || !EnemyTypeFromInt(static_cast<int>(et))) return;
    if (enemies_.insert(et).second) newlyUnlocked.push_back(et);
}

std::vector<EnemyType> Unlockables::GetUnlockedSpecialEnemies() const {
    return {enemies_.begin(), enemies_.end()};
}

}  // namespace grusk
