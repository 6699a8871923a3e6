// The character sheet's model for a fresh Grusk in a running Vigrun and for a finished one:
// the next level rounds half up, a stat row shows only for a value above zero, a skill at
// level 1 has no multiplier and its description stays on one line, and the fate names what
// ended the Vigrun.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "player/Monster.h"
#include "player/Skill.h"
#include "screens/Sheet.h"

namespace grusk::test {
namespace {

class Sheets : public GameScene {};

TEST_F(Sheets, AFreshGruskHasNoFateAndOnlyTheStatsItHas) {
    Monster& grusk = *sm->monster;
    const SheetModel s = SheetModel::Of(grusk, sm->gameManager, GameState::None, nullptr);
    EXPECT_FALSE(s.fateShown);
    EXPECT_EQ(s.level, "1");
    EXPECT_EQ(s.health, std::to_string(grusk.Health_ACT) + "/" + std::to_string(grusk.Health_MAX));
    const int next = static_cast<int>(sm->gameManager->XPRequiredForLevelUp() + 0.5f);
    EXPECT_EQ(s.nextLevel, i18n::CurrentCulture().Format(static_cast<long long>(next), "n0"));
    EXPECT_EQ(s.goal, i18n::GetByProperty("character_sheet_no_quest"));
    ASSERT_EQ(s.tiles.size(), 4u);
    EXPECT_NE(s.tiles[0].title.find(std::to_string(grusk.GetWeaponTileDamage())),
              std::string::npos);
    // The carrying limit and the critical hits are the stats every Grusk has; nothing else
    // is above zero.
    std::vector<std::string> shown;
    for (const auto& row : s.stats) shown.push_back(row.sprite);
    EXPECT_EQ(shown, (std::vector<std::string>{"PowerUps/fannypack",
                                               "Skills/levelup_bonus_critical_hit_chance"}));
    for (const auto& row : s.skills) EXPECT_TRUE(row.multiplier.empty()) << row.title;
    for (const auto& row : s.skills) EXPECT_EQ(row.description.find('\n'), std::string::npos);
}

TEST_F(Sheets, AFinishedGruskShowsItsFateAndItsGrownStats) {
    Monster& grusk = *sm->monster;
    for (auto& skill : grusk.skills)
        if (skill && skill->ClassName() == "Regeneration") skill->level = 2;
    grusk.RecalculateSkillEffects();
    for (auto& skill : grusk.skills)
        if (skill && skill->ListInCharacterSheet() && skill->level == 0) {
            skill->level = 3;
            break;
        }
    sm->gameManager->values.causeOfDeath = "Enemy:Knight";
    SheetModel s = SheetModel::Of(grusk, sm->gameManager, GameState::GameOver, nullptr);
    EXPECT_TRUE(s.fateShown);
    EXPECT_EQ(s.fateLabel, i18n::GetByProperty("character_sheet_fate_label_killed_by"));
    EXPECT_EQ(s.fateText, GetEnemyName(EnemyType::Knight));
    bool regenerates = false;
    for (const auto& row : s.stats) regenerates |= row.sprite == "PowerUps/item_loot_heart";
    EXPECT_TRUE(regenerates) << "a stat above zero has its row";
    bool threeTimes = false;
    for (const auto& row : s.skills) threeTimes |= row.multiplier == "x3";
    EXPECT_TRUE(threeTimes);

    sm->gameManager->values.causeOfDeath.clear();
    EXPECT_EQ(SheetModel::Of(grusk, sm->gameManager, GameState::GameOver, nullptr).fateText, "???");
    sm->gameManager->values.SavedTentacles = 7;
    s = SheetModel::Of(grusk, sm->gameManager, GameState::Retired, nullptr);
    EXPECT_EQ(s.fateLabel, i18n::GetByProperty("character_sheet_fate_label_retired_with"));
    EXPECT_NE(s.fateText.find('7'), std::string::npos) << s.fateText;
}

}  // namespace
}  // namespace grusk::test
