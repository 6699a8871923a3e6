// The kind table lives with the kind class that reads it, in EnemyConfig.h; this name stays
// for the files that include it.
#pragma once

#include "enemies/EnemyConfig.h"
