// A class of the Grusk given entirely by one row of values (see `MonsterClassFactory`).
#pragma once

#include <array>
#include <cstdint>

#include "player/Skill.h"
#include "player/iMonsterClass.h"

namespace grusk::Classes {

/// Which first tiles allow a chain of two for a class.
enum class ShortChainRule { None, SwordsAndEnemies, Valuables };

/// The lasting progress that unlocks a class.
enum class UnlockRule {
    Always,
    BestWaveAbove4,
    ThousandKillsAndTwentyBosses,
    WandsAndClothes,
    DaggersAndAmbidexterity,
    ArmorValue20
};

struct ClassRow {
    MonsterClass id;
    std::string_view key;
    std::string_view englishName;
    float baseXP, startXP, baseLoot, startLoot, baseGold, startGold;
    int addBaseDamage, addSwordTileDamage, addBaseArmor;
    /// Level-up gains (the health includes the 5 every class gains).
    int levelUpHealth, levelUpBaseDamage, levelUpBaseArmor;
    ShortChainRule shortChains;
    std::array<Skill::SkillType, 3> startSkills;  ///< None for unused entries
    std::array<std::string_view, 5> unusableWeapons, unusableArmor, unusableOffhand;
    /// Bit n set: the loot bonus of `LootBonusType` n is refused.
    std::uint32_t refusedLootBonuses;
    /// Bit n set: items made for the class may not carry the item bonus n.
    std::uint32_t refusedItemBonuses;
    UnlockRule unlock;
    std::string_view achievementID;
};

class TableMonsterClass final : public iMonsterClass {
  public:
    explicit TableMonsterClass(const ClassRow& row) : row_(row) {}
    const ClassRow& row() const { return row_; }
    MonsterClass GetId() const override { return row_.id; }
    std::string_view GetUnlockString() const override { return row_.key; }
    std::string_view GetEnglishName() const override { return row_.englishName; }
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
    void LevelUp(Monster& monster) const override;
    void ApplyStartSkills(std::vector<std::unique_ptr<Skill::iSkill>>& skills) const override;
    int GetMinimumOfSelectionLength(TileType type) const override;
    bool CanUseWeapon(std::string_view key) const override;
    bool CanUseArmor(std::string_view key) const override;
    bool CanUseOffhand(std::string_view key) const override;
    bool CanUseLootBonus(LootBonusType type) const override;
    bool GetsUnlocked(Unlockables& unlockables) const override;
    std::string_view GetAchievementID() const override { return row_.achievementID; }

  private:
    ClassRow row_;
};

}  // namespace grusk::Classes
