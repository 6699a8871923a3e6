// The base of the enemy kinds: what every kind answers about itself. The kind of an enemy
// tile is made by `CreateConfigFor` from its `EnemyType`; the localisation asks it for the
// kind's display name and grammatical gender.
#pragma once

#include <memory>
#include <string>

#include "core/EnemyType.h"
#include "shell/i18n/i18n.h"

namespace grusk::EnemyConfigurations {

class EnemyConfig {
  public:
    using Gender = TextGender;

    virtual ~EnemyConfig() = default;

    /// The middle of the kind's translation fields: enemy_<key>_name and so on.
    virtual std::string GetTextKey() const = 0;
    virtual Gender GetGender() const = 0;
    /// The kind's translated display name (the field enemy_<key>_name).
    std::string GetName() const;
};

/// A new configuration of the kind for `et`; null for Warrior (4) and values out of range.
std::unique_ptr<EnemyConfig> CreateConfigFor(EnemyType et);

}  // namespace grusk::EnemyConfigurations
