// A headless game scene for the enemies' skills: a board laid out from a picture, enemies
// of a chosen kind placed in its cells, a big enemy, a combat log to read, and the board's
// checks after a skill.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../board_population/PopulationFixture.h"
#include "player/CombatLog.h"

namespace grusk::test {

class SkillsFixture : public PopulationFixture {
  protected:
    SkillsFixture() { sm->combatLog = &log; }

    /// The enemy tile in the cell made an enemy of that kind (a boss when asked), unhurt and
    /// awake, with the kind's skills or, when given, only `skills`.
    Enemy& Kind(int row, int column, EnemyType kind, bool boss = false,
                std::vector<SpecialEnemySkills> skills = {}, bool keepKindSkills = true) {
        Enemy* e = EnemyAt(row, column);
        EXPECT_TRUE(e) << "no enemy at " << row << "," << column;
        e->SetTypeTo(kind, 1.0f, 1.0f, boss, false, false);
        if (!skills.empty() || !keepKindSkills) e->skills = skills;
        e->Age = 2;
        return *e;
    }

    /// Puts a 2 x 2 big demon with its top-left cell at (row, column).
    Enemy& BigDemon(int row, int column) {
        for (int r = row - 1; r <= row; ++r)
            for (int c = column; c <= column + 1; ++c) {
                Shape* s = At(r, c);
                sm->shapes.Remove(s);
                sm->RemoveFromScene(s, false);
            }
        auto* e =
            dynamic_cast<Enemy*>(sm->PlaceNewShape(row, column, TileType::Enemy, 2, 2, false));
        EXPECT_TRUE(e);
        e->Fixed = true;
        e->SetTypeTo(EnemyType::BigDemon, 1.0f, 1.0f, false, false, false);
        e->HasBeenAwaken = true;
        GrowIn();
        return *e;
    }

    std::vector<int> Fire(Enemy& e, int damageDealt = 0) {
        return sm->HandleEnemiesSpecialSkills(e.Row, e.Column, e, e, damageDealt);
    }

    /// How many lines of the log use that field.
    int Lines(const std::string& field) const {
        int n = 0;
        for (const auto& entry : log.entries())
            if (entry.field == field) ++n;
        return n;
    }
    /// The lines the enemies' skills wrote.
    int SkillLines() const {
        int n = 0;
        for (const auto& entry : log.entries())
            if (entry.type == CombatLog::TextType::EnemySkill) ++n;
        return n;
    }

    /// No cell refers to a tile that does not cover it, and empty cells lie only in `columns`.
    ::testing::AssertionResult CellsAreSound(const std::vector<int>& columns) {
        for (int r = 0; r < ShapesArray::Rows; ++r)
            for (int c = 0; c < ShapesArray::Columns; ++c) {
                Shape* s = At(r, c);
                if (!s) {
                    if (std::find(columns.begin(), columns.end(), c) == columns.end())
                        return ::testing::AssertionFailure()
                               << "cell " << r << "," << c << " emptied but not handed back";
                    continue;
                }
                if (c < s->Column || c >= s->Column + s->Width || r > s->Row ||
                    r <= s->Row - s->Height)
                    return ::testing::AssertionFailure()
                           << "cell " << r << "," << c << " holds a tile that does not cover it";
            }
        return ::testing::AssertionSuccess();
    }

    CombatLog log;
};

}  // namespace grusk::test
