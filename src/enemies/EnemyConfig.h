// The base of the enemy kinds: what every kind answers about itself. The kind of an enemy
// tile is made by `CreateConfigFor` from its `EnemyType`; it gives the kind's display name
// and grammatical gender to the texts that name the kind.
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

namespace grusk {

/// The translated display name of an enemy kind (its configuration's `GetName()`);
/// "#ERROR#" for a value without a kind.
std::string GetEnemyName(EnemyType et);

}  // namespace grusk
