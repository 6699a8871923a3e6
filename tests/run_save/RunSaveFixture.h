// A rich Vigrun for the run-save tests: every tile kind, a frozen and a thorny tile, a boss,
// a 2x2 enemy, skills in slots, items, a living and an ended status effect, the director's
// state and this Vigrun's unlocks.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "enemies/DifficultyAI.h"
#include "enemies/Enemy.h"
#include "player/ItemFamilies.h"
#include "player/Monster.h"
#include "player/StatusEffect.h"
#include "progression/Unlockables.h"
#include "tile/Shape.h"
#include "tile/board/BoardModel.h"
#include "turn/GameValues.h"
#include "turn/RunSave.h"

namespace grusk::test {

inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

struct RichVigrun {
    GameValues values;
    BoardModel board;
    Monster grusk;
    DifficultyAI director;
    Unlockables unlockables;

    explicit RichVigrun(int variant = 0) {
        values.Turn = 42 + variant;
        values.CurrentWave = 3;
        values.currentWave = {EnemyType(1), EnemyType(2)};
        values.offeredSkills = {"Skill.Rage, GruskVigrun"};

        static constexpr TileType kKinds[] = {
            TileType::Sword,        TileType::Shield,      TileType::Potion,
            TileType::Gold,         TileType::PotionEmpty, TileType::PotionPoison,
            TileType::ShieldBroken, TileType::SwordBroken, TileType::Diamond,
            TileType::Chain,        TileType::Chest,       TileType::PotionMana,
            TileType::SwordMagic,   TileType::Tentacle,    TileType::Stone};
        int next = variant;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) {
                if (r == 4 && c < 2) continue;  // under the 2x2 enemy
                if (r == 5 && c == 1) continue;
                if (r == 5 && c == 0) {
                    auto& demon = static_cast<Enemy&>(board.Make(TileType::Enemy, 2, 2));
                    demon.SetTypeTo(EnemyType(67), 1.0f, 1.0f, false, false, false);
                    demon.Health = demon.MaxHealth = 40;
                    demon.Fixed = true;
                    board.Place(demon, 5, 0);
                    continue;
                }
                if (r == 3 && c == 3) {
                    auto& boss = static_cast<Enemy&>(board.Make(TileType::Enemy));
                    boss.SetTypeTo(EnemyType(2), 1.0f, 1.0f, true, false, true);
                    boss.Health = 77;
                    boss.MaxHealth = 96;
                    boss.Age = 5;
                    board.Place(boss, 3, 3);
                    continue;
                }
                Shape& s = board.Make(kKinds[next++ % std::size(kKinds)]);
                s.Age = r + c;
                if (r == 0 && c == 0) s.IsFrozen = true;
                if (r == 0 && c == 1) s.HasThorns = true;
                board.Place(s, r, c);
            }

        grusk.SetClass(MonsterClass::Warrior);
        grusk.Gold = 321;
        grusk.Level = 4;
        grusk.ArmorDurability = 0.25f;
        grusk.InitSkillList();
        grusk.FindSkill(Skill::SkillType::Bomb)->IncreaseLevel();
        auto* wand = grusk.FindSkill(Skill::SkillType::WandOfLightning);
        wand->IncreaseLevel();
        wand->IncreaseLevel();
        wand->cooldownRemaining = 4;
        static_cast<Skill::ActiveSkill*>(wand)->LastItemSlotID = 2;
        grusk.skills.push_back(Skill::GetSkill(Skill::SkillType::Shrink));
        grusk.skills.back()->IncreaseLevel();
        grusk.FindSkill(Skill::SkillType::IncreaseHealth)->IncreaseLevel();
        grusk.RecalculateSkillEffects();
        grusk.UpdateCachedSkills();
        grusk.AddItem(ItemManager::CreateWeapon(ItemIdentifier::Axe, ItemType::Weapon,
                                                MonsterClass::Warrior));
        std::vector<std::unique_ptr<Item>> possible;
        possible.push_back(ItemManager::CreateJewelry_Ring(MonsterClass::Warrior));
        possible.push_back(ItemManager::CreateShoes(MonsterClass::Warrior));
        grusk.SetPossibleItems(std::move(possible));
        auto fear = MakeStatusEffect(StatusEffectType::Fear, grusk);
        static_cast<AgedStatusEffect&>(*fear).age = 1;
        grusk.AddStatusEffect(std::move(fear));
        auto ended = MakeStatusEffect(StatusEffectType::Bleed, grusk);
        ended->Stop();
        grusk.AddStatusEffect(std::move(ended));

        director.data.extraDifficultyFactor = 1.5f;
        director.data.lastStates = {DifficultyAI::State(0), DifficultyAI::State(2),
                                    DifficultyAI::State(1)};
        director.data.currentAdvice = DifficultyAI::Advice::A_BIT_HARDER;
        director.data.turnLastBoss = 30;
        unlockables.unlockedThisRun.UnlockedTypes = {EnemyType(3)};
        unlockables.unlockedThisRun.UnlockedFeatures = {"SWORDS"};
    }

    std::string Text() const {
        return RunSave::Write(values, board.shapes, grusk, director, unlockables);
    }
};

}  // namespace grusk::test
