// The active branch of the skills (see Skill.h); kept as its own header for the turn
// controller, which refunds a skill's cooldown when its target pick is aborted.
#pragma once

#include "player/Skill.h"
