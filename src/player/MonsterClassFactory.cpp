#include "player/MonsterClassFactory.h"

#include <array>

#include "player/TableMonsterClass.h"

namespace grusk::Classes {

namespace {

// id, key, base XP, start XP, base loot, start loot, base gold, start gold,
// extra base damage, extra sword-tile damage, extra base armour, level-up health, short chains
constexpr std::array<ClassRow, 6> kClasses = {{
    {MonsterClass::Newbie, "NEWBIE", 750, 0, 750, 0, 750, 0, 0, 0, 0, 5, ShortChainRule::None},
    {MonsterClass::Adventurer, "ADVENTURER", 1000, 500, 1000, 500, 1000, 500, 0, 0, 0, 8,
     ShortChainRule::None},
    {MonsterClass::Warrior, "WARRIOR", 1000, 0, 1000, 0, 1000, 0, 2, 1, 0, 7,
     ShortChainRule::SwordsAndEnemies},
    {MonsterClass::Mage, "MAGE", 1000, 0, 1000, 0, 1000, 0, 0, 0, 0, 5, ShortChainRule::None},
    {MonsterClass::Thief, "THIEF", 1200, 0, 900, 0, 900, 0, 1, 0, 0, 7, ShortChainRule::Valuables},
    {MonsterClass::Guardian, "GUARDIAN", 1000, 0, 1000, 0, 1000, 0, 0, 0, 2, 9,
     ShortChainRule::None},
}};

}  // namespace

std::unique_ptr<iMonsterClass> MonsterClassFactory::CreateClass(MonsterClass id) {
    for (const auto& row : kClasses)
        if (row.id == id) return std::make_unique<TableMonsterClass>(row);
    return nullptr;
}

std::unique_ptr<iMonsterClass> MonsterClassFactory::CreateClass(std::string_view key) {
    for (const auto& row : kClasses)
        if (row.key == key) return std::make_unique<TableMonsterClass>(row);
    return nullptr;
}

}  // namespace grusk::Classes
