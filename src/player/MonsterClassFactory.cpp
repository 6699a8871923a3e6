/*
 * Turns a class id or key into a class object and tells which item bonuses a class refuses, all
 * from one constant table. Both CreateClass overloads scan the rows in order and hand the match to
 * a new TableMonsterClass, so what sets one class apart from another here is row data, not a
 * subclass. ClassSupportsItemBonus reads the same rows without building an object. Nothing changes
 * the table, so calls need no order.
 */
#include "player/MonsterClassFactory.h"

#include <array>

#include "player/TableMonsterClass.h"

namespace grusk::Classes {

namespace {

// Each listed number becomes one set bit: Bits({13, 15}) gives 0x2000 | 0x8000 = 0xA000. Numbers
// must lie from 0 to 31, the width of the mask; a repeated number changes nothing.
constexpr std::uint32_t Bits(std::initializer_list<int> bits) {
    std::uint32_t m = 0;
    for (int b : bits) m |= 1u << b;
    return m;
}

using Sk = Skill::SkillType;
constexpr Sk kNone = Sk::None;

// One row per class: every value a class answers.
// clang-format off
const std::array<ClassRow, 6> kClassTable = {{
    {MonsterClass::Newbie, "NEWBIE", "Newbie", 750, 0, 750, 0, 750, 0,
     0, 0, 0, 5, 0, 0, ShortChainRule::None, {kNone, kNone, kNone},
     {}, {}, {},
     Bits({8, 9, 11, 13, 14, 16, 19, 20, 21}), Bits({13, 15}), UnlockRule::Always, ""},
    {MonsterClass::Adventurer, "ADVENTURER", "Adventurer", 1000, 500, 1000, 500, 1000, 500,
     0, 0, 0, 8, 0, 0, ShortChainRule::None, {kNone, kNone, kNone},
     {}, {}, {},
     0, Bits({15}), UnlockRule::BestWaveAbove4, "CLASS_ADVENTURER"},
    {MonsterClass::Warrior, "WARRIOR", "Warrior", 1000, 0, 1000, 0, 1000, 0,
     2, 1, 0, 7, 1, 0, ShortChainRule::SwordsAndEnemies, {Sk::AttackTwoEnemies, kNone, kNone},
     {"STAFFS"}, {"MAGICIAN"}, {},
     Bits({13}), Bits({13, 14, 15}), UnlockRule::ThousandKillsAndTwentyBosses, "CLASS_WARRIOR"},
    {MonsterClass::Mage, "MAGE", "Mage", 1000, 0, 1000, 0, 1000, 0,
     0, 0, 0, 5, 0, 0, ShortChainRule::None, {Sk::WandOfMagicMissile, kNone, kNone},
     {"CLUBS", "SWORDS", "AXES"}, {"METAL"}, {"WEAPON"},
     Bits({2, 3, 19, 20}), 0, UnlockRule::WandsAndClothes, "CLASS_MAGE"},
    {MonsterClass::Thief, "THIEF", "Thief", 1200, 0, 900, 0, 900, 0,
     1, 0, 0, 7, 1, 0, ShortChainRule::Valuables,
     {Sk::Pickpocketing, Sk::SneakAttack, Sk::CollectTwoCoins},
     {"STAFFS", "AXES", "CLUBS", "SPEARS", "SWORDS"}, {"MAGICIAN"}, {"SHIELD"},
     Bits({3, 13, 20}), Bits({13, 15}), UnlockRule::DaggersAndAmbidexterity, "CLASS_THIEF"},
    {MonsterClass::Guardian, "GUARDIAN", "Guardian", 1000, 0, 1000, 0, 1000, 0,
     0, 0, 2, 9, 0, 1, ShortChainRule::None, {Sk::StrongArmor, kNone, kNone},
     {"STAFFS"}, {"MAGICIAN"}, {"WEAPON"},
     Bits({13}), Bits({13, 14, 15}), UnlockRule::ArmorValue20, "CLASS_GUARDIAN"},
}};
// clang-format on

}  // namespace

// Each call makes a separate object that the caller owns.
std::unique_ptr<iMonsterClass> MonsterClassFactory::CreateClass(MonsterClass id) {
    for (const auto& row : kClassTable)
        if (row.id == id) return std::make_unique<TableMonsterClass>(row);
    return nullptr;
}

std::unique_ptr<iMonsterClass> MonsterClassFactory::CreateClass(std::string_view key) {
    for (const auto& row : kClassTable)
        if (row.key == key) return std::make_unique<TableMonsterClass>(row);
    return nullptr;
}

// Berserker is answered first because it has no row and would otherwise reach the final true. The
// range test must stay ahead of the shift, since shifting by a negative count or by 32 or more is
// undefined; such a bonus number counts as supported.
bool MonsterClassFactory::ClassSupportsItemBonus(MonsterClass mc, int bonusType) {
    if (mc == MonsterClass::Berserker) return false;
    for (const auto& row : kClassTable)
        if (row.id == mc)
            return bonusType < 0 || bonusType >= 32 ||
                   ((row.refusedItemBonuses >> bonusType) & 1u) == 0;
    return true;
}

}  // namespace grusk::Classes
