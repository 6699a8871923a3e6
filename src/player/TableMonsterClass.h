// A class of the Grusk given entirely by one row of values (see `MonsterClassFactory`).
#pragma once

#include "player/iMonsterClass.h"

namespace grusk::Classes {

/// Which first tiles allow a chain of two for a class.
enum class ShortChainRule { None, SwordsAndEnemies, Valuables };

struct ClassRow {
    MonsterClass id;
    std::string_view key;
    float baseXP, startXP, baseLoot, startLoot, baseGold, startGold;
    int addBaseDamage, addSwordTileDamage, addBaseArmor, levelUpHealth;
    ShortChainRule shortChains;
};

class TableMonsterClass final : public iMonsterClass {
  public:
    explicit TableMonsterClass(const ClassRow& row) : row_(row) {}
    MonsterClass GetId() const override { return row_.id; }
    std::string_view GetUnlockString() const override { return row_.key; }
    float GetBaseXPRequirement() const override { return row_.baseXP; }
    float GetStartingXP() const override { return row_.startXP; }
    float GetBaseLootRequirement() const override { return row_.baseLoot; }
    float GetStartingLoot() const override { return row_.startLoot; }
    float GetBaseGoldRequirement() const override { return row_.baseGold; }
    float GetStartingGold() const override { return row_.startGold; }
    int GetAdditionalBaseDamage() const override { return row_.addBaseDamage; }
    int GetAdditionalSwordTileDamage() const override { return row_.addSwordTileDamage; }
    int GetAdditionalBaseArmor() const override { return row_.addBaseArmor; }
    int GetLevelUpHealth() const override { return row_.levelUpHealth; }
    int GetMinimumOfSelectionLength(TileType type) const override;

  private:
    ClassRow row_;
};

}  // namespace grusk::Classes
