// The behaviour pass of the enemy phase: the enemies' timed actions count down and act.
#include "board/ShapesManager.h"

namespace grusk {

float ShapesManager::EnemiesUpdateBehaviour() {
    return 0;
}

}  // namespace grusk
