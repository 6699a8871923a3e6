// The type keys of saved variants (skills, status effects, enemy effects): the class name
// qualified by its namespace, then one fixed qualification that every key shares. The
// qualification begins with a comma and holds none of the save file's separators.
#pragma once

#include <string>
#include <string_view>

namespace grusk {

inline constexpr std::string_view kTypeKeyQualification = ", GruskVigrun";

/// Earlier builds wrote the enemies' effects with this qualification; saves holding it are
/// still read, and written anew with `kTypeKeyQualification`.
inline constexpr std::string_view kOldEnemyEffectQualification = ", Grusk.Game";

/// The type key of a class given by its qualified name ("EnemyEffect.Stunned").
inline std::string MakeTypeKey(std::string_view qualifiedClassName) {
    return std::string(qualifiedClassName) + std::string(kTypeKeyQualification);
}

}  // namespace grusk
