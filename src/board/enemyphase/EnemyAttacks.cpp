// The attack step of the enemy phase: the awake enemies act on the Grusk.
#include "board/ShapesManager.h"

namespace grusk {

int ShapesManager::EnemiesDealDamage() {
    return 0;
}

}  // namespace grusk
