// Thorns spread by themselves, once every enemy phase.
#include "board/ShapesManager.h"

namespace grusk {

void ShapesManager::GrowVines() {}

}  // namespace grusk
