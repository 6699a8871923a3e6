#include "player/TableMonsterClass.h"

namespace grusk::Classes {

int TableMonsterClass::GetMinimumOfSelectionLength(TileType type) const {
    switch (row_.shortChains) {
        case ShortChainRule::SwordsAndEnemies:
            return IsSwordFamily(type) || type == TileType::Enemy ? 2 : 3;
        case ShortChainRule::Valuables:
            return IsValuable(type) ? 2 : 3;
        case ShortChainRule::None:
            break;
    }
    return 3;
}

}  // namespace grusk::Classes
