// The difficulty director's rating, its advice and extra factor, the enemy difficulty
// factor and its line of the run save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/DifficultyAI.h"

namespace grusk {
namespace {

using State = DifficultyAI::State;
using Advice = DifficultyAI::Advice;

TEST(Director, RatesTheGruskAtTheBoundaries) {
    DifficultyAI ai;
    struct Case {
        int health, armor, maxHealth, damage;
        State state;
    };
    // The first two rows differ by one point of damage, 12 against 11, and that tips the rating.
    // The last two lie on either side of three quarters of full health: 30 of 40 is safe, while 29
    // is not, even with no damage to fear.
    const Case cases[] = {
        {20, 5, 40, 12, State::ENDANGERED},  // 24 >= 24
        {20, 5, 40, 11, State::NORMAL},      // 22 < 24, 30 > 20
        {30, 5, 40, 11, State::SAFE},        // 30 >= 30
        {29, 5, 40, 0, State::NORMAL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ai.Rate({c.health, c.armor, c.maxHealth, c.damage}), c.state) << c.health;
}

TEST(Director, AdvisesOnlyWithAFullHistoryAndKeepsTheFactorInItsBounds) {
    // The fields are health, armour, full health and damage, as in Rate above; each sample sits
    // well inside its rating.
    const DifficultyAI::Rating safe{40, 0, 40, 0}, normal{20, 0, 40, 0}, endangered{5, 0, 40, 10};
    DifficultyAI ai;
    for (int i = 0; i < 9; ++i) {
        ai.UpdateMetric(true, safe);
        EXPECT_EQ(ai.data.currentAdvice, Advice::BUSINESS_AS_USUAL);
        EXPECT_FLOAT_EQ(ai.data.extraDifficultyFactor, 0);
    }
    // One safe rating on a full history raises the factor by 0.1.
    ai.UpdateMetric(true, safe);  // the tenth
    EXPECT_EQ(ai.data.currentAdvice, Advice::BRING_IN_THE_MONSTERS);
    EXPECT_FLOAT_EQ(ai.data.extraDifficultyFactor, 0.1f);
    // The first argument decides whether the factor may move. With false the new rating still
    // enters the history and changes the advice.
    ai.UpdateMetric(false, endangered);  // advice only
    EXPECT_EQ(ai.data.currentAdvice, Advice::LET_HIM_REST);
    EXPECT_FLOAT_EQ(ai.data.extraDifficultyFactor, 0.1f);
    // Eleven ratings have gone in, so the oldest has dropped out.
    EXPECT_EQ(ai.data.lastStates.size(), 10u);

    struct Step {
        float before;
        DifficultyAI::Rating rating;
        bool endangeredBefore;
        float after;
        Advice advice;
    };
    // The factor is held between -0.5 and 4: 3.95 plus 0.1 stops at 4. After recent danger, a
    // normal rating pulls it back towards 0 instead: 0.3 goes to 0 at once, 0.02 loses 0.05 and
    // ends just below, and -0.2 gains 0.05.
    const Step steps[] = {
        {3.95f, safe, false, 4.0f, Advice::BRING_IN_THE_MONSTERS},
        {-0.45f, endangered, false, -0.5f, Advice::LET_HIM_REST},
        {0.3f, normal, true, 0.0f, Advice::BUSINESS_AS_USUAL},
        {0.02f, normal, true, -0.03f, Advice::BUSINESS_AS_USUAL},
        {-0.2f, normal, true, -0.15f, Advice::BUSINESS_AS_USUAL},
        {3.995f, normal, false, 4.0f, Advice::A_BIT_HARDER},
    };
    for (const auto& s : steps) {
        DifficultyAI d;
        // Nine states, so the single update below makes the history full and advice is given.
        d.data.lastStates.assign(9, State::NORMAL);
        // In the middle, where it is neither the newest state nor the next to drop out.
        if (s.endangeredBefore) d.data.lastStates[4] = State::ENDANGERED;
        d.data.extraDifficultyFactor = s.before;
        d.UpdateMetric(true, s.rating);
        EXPECT_NEAR(d.data.extraDifficultyFactor, s.after, 1e-6f) << s.before;
        EXPECT_EQ(d.data.currentAdvice, s.advice) << s.before;
    }
}

TEST(Director, EnemyDifficultyFactor) {
    DifficultyAI ai;
    EXPECT_NEAR(ai.GetEnemyDifficultyFactor({10, 3, false, false, 0}), 0.1034722f, 1e-6f);
    // Only the third field differs from the call above, and it alone lifts the result from about
    // 0.10 to 0.725.
    EXPECT_NEAR(ai.GetEnemyDifficultyFactor({10, 3, true, false, 0}), 0.725f, 1e-6f);
    ai.data.extraDifficultyFactor = 4;
    // The extra factor of 4 does not enter in full: the whole sum is 1.35.
    EXPECT_NEAR(ai.GetEnemyDifficultyFactor({0, 100, false, true, 0.5f}), 0.75f + 0.5f + 0.1f,
                1e-6f);
}

TEST(Director, ItsLineOfTheRunSaveRoundTripsAndIsTrimmed) {
    DifficultyAI ai;
    ai.data.extraDifficultyFactor = 0.25f;
    ai.data.lastStates = {State::SAFE, State::ENDANGERED, State::NORMAL};
    ai.data.currentAdvice = Advice::A_BIT_HARDER;
    ai.data.turnLastBoss = 51;
    const std::string line = ai.ToSaveString();
    // States and advice are stored as numbers, here 0, 2, 1 for safe, endangered, normal.
    // Reordering either enum would change the meaning of runs already saved.
    EXPECT_EQ(line, R"({"extraDifficultyFactor":0.25,"lastStates":[0,2,1],"currentAdvice":2,)"
                    R"("turnLastBoss":51})");
    DifficultyAI back;
    ASSERT_TRUE(back.FromSaveString(line));
    EXPECT_EQ(back.ToSaveString(), line);

    // A longer history keeps its newest ten; a factor beyond its bounds is held in them;
    // missing keys keep their values.
    DifficultyAI trimmed;
    trimmed.data.turnLastBoss = 7;
    // Twelve states come in, so the leading 2 and 0 are dropped: the history then starts with a
    // safe 0 and ends with a normal 1. The factor 9 is cut to 4, and the missing turnLastBoss
    // leaves the 7 set above.
    ASSERT_TRUE(trimmed.FromSaveString(
        R"({"extraDifficultyFactor":9,"lastStates":[2,0,0,0,0,0,0,0,0,0,1,1]})"));
    EXPECT_EQ(trimmed.data.lastStates.size(), 10u);
    EXPECT_EQ(trimmed.data.lastStates.front(), State::SAFE);
    EXPECT_EQ(trimmed.data.lastStates.back(), State::NORMAL);
    EXPECT_FLOAT_EQ(trimmed.data.extraDifficultyFactor, 4);
    EXPECT_EQ(trimmed.data.turnLastBoss, 7);

    // Besides text that is no JSON object, numbers outside the enums are refused: states end at 2,
    // and advice runs from 0 to 3.
    for (const char* bad : {"", "not json", "[1,2]", R"({"lastStates":[3]})",
                            R"({"currentAdvice":4})", R"({"currentAdvice":-1})"}) {
        DifficultyAI d;
        EXPECT_FALSE(d.FromSaveString(bad)) << bad;
        // After a refusal the director must still save like a fresh one, so a bad line never
        // leaves half its values behind.
        EXPECT_EQ(d.ToSaveString(), DifficultyAI().ToSaveString()) << bad;
    }
}

}  // namespace
}  // namespace grusk
