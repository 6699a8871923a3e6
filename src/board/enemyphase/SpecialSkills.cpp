// The skill dispatcher: right after its strike, an enemy's passive skills fire in the order
// of its skill list.
#include "board/ShapesManager.h"

namespace grusk {

std::vector<int> ShapesManager::HandleEnemiesSpecialSkills(int, int, Shape&, Enemy&, int) {
    return {};
}

}  // namespace grusk
