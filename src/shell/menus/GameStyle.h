// The look of the game's panels: the art's palette (wood, stone, gold, bone white) and its
// one dark outline, on a rounded panel drawn in code so that every panel shares it.
#pragma once

#include "engine/ui/UiStyle.h"

namespace grusk {

eng::UiStyle GameStyle();

}  // namespace grusk
