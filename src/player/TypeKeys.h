// Type keys: the names under which saved variant objects (skills, status effects, enemy
// effects) are written, and the one registry that makes a fresh object from a key. A key is
// the class's qualified name ("Skill.WandOfLightning", "Bleeding") followed by one fixed
// suffix. The suffix starts with a comma and holds none of the characters the save lines
// split at ("#", "*", "~", "|", ":", line breaks). Keys compare as whole texts, case and all.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/StatusEffectType.h"
#include "core/TypeKeys.h"

namespace grusk {
class StatusEffect;
namespace Skill {
class iSkill;
}
}  // namespace grusk

namespace grusk::TypeKeys {

inline constexpr std::string_view kSuffix = kTypeKeyQualification;

/// The key of a qualified class name.
std::string Of(std::string_view qualifiedName);

/// A new level-0 skill of the key's class; null for a key that names no skill class.
std::unique_ptr<Skill::iSkill> MakeSkill(std::string_view key);
/// A new status effect of the key's class; null for a key that names none.
std::unique_ptr<StatusEffect> MakeStatusEffect(std::string_view key);
/// The key of a status effect's class.
std::string OfStatusEffect(StatusEffectType type);
/// The enemy-effect classes whose keys the board cells may hold.
bool IsEnemyEffectKey(std::string_view key);

}  // namespace grusk::TypeKeys
