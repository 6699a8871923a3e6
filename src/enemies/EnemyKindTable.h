// The fixed facts of every enemy kind that do not depend on a fight: its class name, the
// key of its translation fields and its grammatical gender, by `EnemyType`.
#pragma once

#include <optional>
#include <string_view>

#include "core/EnemyType.h"
#include "shell/i18n/i18n.h"

namespace grusk::EnemyConfigurations {

struct EnemyKindFacts {
    EnemyType type;
    std::string_view kindName;
    std::string_view textKey;
    TextGender gender;
};

/// The kind's facts; none for Warrior (4) and values out of range.
std::optional<EnemyKindFacts> FindEnemyKind(EnemyType et);

}  // namespace grusk::EnemyConfigurations
