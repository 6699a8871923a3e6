#include "enemies/EnemyConfig.h"

#include "enemies/EnemyKindTable.h"

namespace grusk::EnemyConfigurations {

namespace {

/// A kind known by its table facts; the kinds' own classes refine this as they are written.
class TableKind final : public EnemyConfig {
  public:
    explicit TableKind(EnemyKindFacts facts) : facts_(facts) {}
    std::string GetTextKey() const override { return std::string(facts_.textKey); }
    Gender GetGender() const override { return facts_.gender; }

  private:
    EnemyKindFacts facts_;
};

}  // namespace

std::string EnemyConfig::GetName() const {
    return i18n::GetByProperty("enemy_" + GetTextKey() + "_name");
}

std::unique_ptr<EnemyConfig> CreateConfigFor(EnemyType et) {
    auto facts = FindEnemyKind(et);
    if (!facts) return nullptr;
    return std::make_unique<TableKind>(*facts);
}

}  // namespace grusk::EnemyConfigurations

namespace grusk {

std::string GetEnemyName(EnemyType et) {
    auto config = EnemyConfigurations::CreateConfigFor(et);
    return config ? config->GetName() : "#ERROR#";
}

}  // namespace grusk
