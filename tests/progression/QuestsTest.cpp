// The quests' rules: the goal table (fulfilled, fraction, what is left), the offer draw with
// its cache, the loading of definitions that name nothing, and the abort cost.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "progression/QuestManager.h"
#include "progression/Unlockables.h"
#include "turn/QuestGoals.h"
#include "turn/QuestValues.h"

namespace grusk::Quests {
namespace {

// Turns text into a goal ready to be measured: Resolve must accept the type and kinds first, then
// PostProcess completes it. The goal is then judged against a QuestRunState, which joins the
// counters with health and the retired flag. Whole quests combine their goals' results, and
// QuestManager covers the steps before that, loading definitions and drawing offers.
Goal MakeGoal(const char* type, const char* value = "", std::vector<std::string> values = {}) {
    Goal g;
    g.Type = type;
    g.Value = value;
    g.Values = std::move(values);
    EXPECT_TRUE(g.Resolve()) << type;
    g.PostProcess();
    return g;
}

TEST(QuestGoals, EveryGoalTypeMeasuresItsCounter) {
    QuestValues c;
    c.kills[static_cast<size_t>(EnemyType::Wolf)] = 50;
    c.kills[static_cast<size_t>(EnemyType::Bear)] = 30;
    c.killedBossWithOneHit = 1;
    c.wavesSurvived = 4;
    c.chestsCollected = 10;
    c.goldCollected = 250;
    // The fraction is the counter over the target, and goals with several kinds add their kills:
    // Bear 30 plus Sheep 0 over 50 is 0.6, Wolf 50 plus Bear 30 over 100 is 0.8. For the others
    // the value is the target, as with 10 chests of 40 giving 0.25. The first Vigrun has no
    // counter and is fulfilled by health 0 or by retiring.
    struct Case {
        Goal goal;
        int health;
        bool retired;
        bool fulfilled;
        float fraction;
    } cases[] = {
        {MakeGoal("KILL_50_ENEMIES_OF_TYPE", "wolf"), 1, false, true, 1.0f},
        {MakeGoal("KILL_100_ENEMIES_OF_TYPE", "Wolf"), 1, false, false, 0.5f},
        {MakeGoal("kill_50_enemies_of_types", "", {"Bear", "Sheep"}), 1, false, false, 0.6f},
        {MakeGoal("KILL_100_ENEMIES_OF_TYPES", "", {"Wolf", "Bear"}), 1, false, false, 0.8f},
        {MakeGoal("KILL_50_ENEMIES_OF_TYPES"), 1, false, false, 0.0f},  // no kinds: never
        {MakeGoal("COMPLETE_FIRST_VIGRUN"), 5, false, false, 0.0f},
        {MakeGoal("COMPLETE_FIRST_VIGRUN"), 0, false, true, 1.0f},
        {MakeGoal("COMPLETE_FIRST_VIGRUN"), 5, true, true, 1.0f},
        {MakeGoal("KILL_BOSS_WITH_ONE_HIT", "4"), 1, false, false, 0.25f},
        {MakeGoal("SURVIVE_WAVES", "4"), 1, false, true, 1.0f},
        {MakeGoal("COLLECT_CHESTS", "40"), 1, false, false, 0.25f},
        {MakeGoal("COLLECT_DIAMONDS", "0"), 1, false, true, 1.0f},  // target 0: at once
        {MakeGoal("COLLECT_GOLD", "1000"), 1, false, false, 0.25f},
        {MakeGoal("COLLECT_LOOT", "0"), 1, false, true, 1.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.goal.Type);
        const QuestRunState run{&c, k.health, k.retired};
        EXPECT_EQ(GoalFulfilled(k.goal, run), k.fulfilled);
        const float f = GoalProgressFraction(k.goal, run);
        // The goals with target 0 also have a counter of 0 here, so a bare division would give
        // 0/0; they must report 1 instead.
        EXPECT_FALSE(std::isnan(f));
        EXPECT_FLOAT_EQ(f, k.fraction);
    }
    Quest quest;
    quest.Goals = {cases[0].goal, cases[1].goal};
    const QuestRunState run{&c, 1, false};
    EXPECT_FALSE(QuestGoalReached(quest, run));
    // The quest's fraction is the mean of its goals: (1.0 + 0.5) / 2 = 0.75. One open goal is
    // enough to keep the quest from being reached.
    EXPECT_FLOAT_EQ(QuestProgressFraction(quest, run), 0.75f);
    quest.Goals = {cases[0].goal};
    EXPECT_TRUE(QuestGoalReached(quest, run));
    EXPECT_EQ(QuestProgressText(quest, run), "") << "fulfilled goals show nothing";
    EXPECT_TRUE(QuestGoalReached(Quest{}, run)) << "a quest without goals is reached at once";
}

Quest Offered(int id, float chance) {
    Quest q;
    q.id = id;
    q.chance = chance;
    return q;
}

TEST(QuestOffer, DrawsWithoutRepeatsAndKeepsTheOfferUntilCleared) {
    Unlockables unlockables;
    QuestManager quests;
    for (int id = 0; id < 6; ++id) quests.Add(Offered(id, 1.0f + static_cast<float>(id)));
    // A fixed seed makes the draws repeatable. The generator is shared by the draws below, so
    // adding or moving one changes the results after it.
    eng::Random random(7);
    auto first = quests.GetRandomQuests(unlockables, nullptr, 3, true, random);
    ASSERT_EQ(first.size(), 3u);
    std::set<int> ids;
    for (const Quest* q : first) ids.insert(q->id);
    EXPECT_EQ(ids.size(), 3u) << "no quest twice";
    // Compares pointers in order, so the cached offer must hold the very same quests in the same
    // sequence.
    EXPECT_EQ(quests.GetRandomQuests(unlockables, nullptr, 3, true, random), first);
    quests.ClearCache();
    bool changed = false;
    // A new draw may happen to give the same three in the same order, so up to ten are tried
    // before the offer counts as unchanged.
    for (int i = 0; i < 10 && !changed; ++i) {
        changed = quests.GetRandomQuests(unlockables, nullptr, 3, false, random) != first;
    }
    EXPECT_TRUE(changed) << "a cleared offer is drawn anew";

    // Fewer available than asked: all of them, not cached.
    QuestManager few;
    few.Add(Offered(1, 1));
    // A chance of 0 does not exclude a quest when there are too few to choose from.
    few.Add(Offered(2, 0));
    EXPECT_EQ(few.GetRandomQuests(unlockables, nullptr, 3, true, random).size(), 2u);
    EXPECT_FALSE(few.HasCachedOffer());
}

TEST(QuestDefinitions, AQuestThatNamesNothingIsLeftOutAndTheRestLoad) {
    QuestManager quests;
    // Quest 1 has an unknown goal type and quest 2 a valid type with an unknown enemy kind; either
    // is enough to drop the quest, while the load as a whole still succeeds. Quest 0 shows that
    // goal types may be in lower case.
    ASSERT_TRUE(quests.LoadFromJson(R"({"quests": [
        {"id": 0, "Goals": [{"Type": "survive_waves", "Value": "2"}]},
        {"id": 1, "Goals": [{"Type": "NO_SUCH_GOAL"}]},
        {"id": 2, "Goals": [{"Type": "KILL_50_ENEMIES_OF_TYPE", "Value": "Nobody"}]},
        {"id": 3}]})"));
    ASSERT_EQ(quests.All().size(), 2u);
    // The lookup goes by id, not by position: quest 3 is second in the list. It defines nothing
    // but its id, so the values below are the defaults.
    const Quest* q = quests.GetQuest(3);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->TentacleReward, 1);
    EXPECT_FLOAT_EQ(q->chance, 1.0f);
    EXPECT_TRUE(q->ConditionsHaveAllToBeFullfilled);
    EXPECT_EQ(quests.GetQuest(1), nullptr) << "an id the definitions dropped is no quest";
    EXPECT_FALSE(quests.LoadFromJson("not json"));
}

TEST(QuestAbort, CostsLessWithBlueprintsAndNothingAfterManyFailures) {
    struct Case {
        int blueprints, failed, cost;
    } cases[] = {{0, 0, 10}, {1, 0, 8}, {2, 4, 6}, {0, 5, 0}, {6, 0, 0}};
    // Each blueprint takes 2 off the base cost of 10, so two give 6, and six stop at 0 instead of
    // going to -2. Four failures change nothing, the fifth makes the abort free.
    for (auto c : cases) EXPECT_EQ(AbortCost(c.blueprints, c.failed), c.cost);
    EXPECT_FALSE(CanAbort(0));
    EXPECT_TRUE(CanAbort(3));
    EXPECT_TRUE(IsSettableByQuest("COMPLETED_FIRST_VIGRUN"));
    EXPECT_FALSE(IsSettableByQuest("FEZ"));
}

}  // namespace
}  // namespace grusk::Quests
