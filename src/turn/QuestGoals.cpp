/*
 * Turns the counters of a run into answers about a quest: reached or not, how far, and what is
 * left to do. `MeasureOf` reduces each goal to a count and a threshold, and the test, the fraction
 * and the text all build on that pair, so they agree with one another. The quest functions combine
 * the results of the single goals. Apart from `TriggerQuestResults`, which writes the rewards to
 * the preferences, nothing here changes state, so progress can be asked for at any time.
 */
#include "turn/QuestGoals.h"

#include <algorithm>

#include "enemies/EnemyConfig.h"
#include "engine/core/Prefs.h"
#include "progression/Quest.h"
#include "shell/i18n/i18n.h"
#include "turn/QuestValues.h"

namespace grusk {

namespace {

using GoalType = Quests::Goal::GoalType;

// The counter a goal measures and the threshold it must reach.
struct Measure {
    // The default of 0 out of 0 counts as reached, since the test is `count >= threshold`.
    int count = 0;
    int threshold = 0;
};

Measure MeasureOf(const Quests::Goal& goal, const QuestRunState& run) {
    // Stands in when the run has no counters, so that goals measure against an untouched set.
    static const QuestValues none;
    const QuestValues& c = run.counters ? *run.counters : none;
    // Adds the kills of all listed kinds; a kind listed twice is counted twice.
    auto sum = [&] {
        int s = 0;
        for (EnemyType et : goal.ParsedEnemyTypes) s += c.GetKills(et);
        return s;
    };
    // The goals for a single type look at the first listed kind and ignore the rest.
    auto first = [&] {
        return goal.ParsedEnemyTypes.empty() ? 0 : c.GetKills(goal.ParsedEnemyTypes.front());
    };
    // The kill goals carry their threshold in the type and do not use this value.
    const int target = goal.TargetIntValue;
    switch (goal.TypeAsEnum) {
        case GoalType::KILL_50_ENEMIES_OF_TYPE:
            return {first(), 50};
        case GoalType::KILL_100_ENEMIES_OF_TYPE:
            return {first(), 100};
        case GoalType::KILL_50_ENEMIES_OF_TYPES:
            return {sum(), 50};
        case GoalType::KILL_100_ENEMIES_OF_TYPES:
            return {sum(), 100};
        case GoalType::COMPLETE_FIRST_VIGRUN:
            // The condition is evaluated as (health at 0 or below, or retired), giving 1 of 1 when
            // the run is over and 0 of 1 before.
            return {run.gruskHealth <= 0 || run.retired ? 1 : 0, 1};
        case GoalType::KILL_BOSS_WITH_ONE_HIT:
            return {c.killedBossWithOneHit, target};
        case GoalType::SURVIVE_WAVES:
            return {c.wavesSurvived, target};
        case GoalType::COLLECT_CHESTS:
            return {c.chestsCollected, target};
        case GoalType::COLLECT_DIAMONDS:
            return {c.diamondsCollected, target};
        case GoalType::COLLECT_GOLD:
            return {c.goldCollected, target};
        case GoalType::COLLECT_LOOT:
            return {c.lootCollected, target};
    }
    return {};
}

std::string KindNames(const Quests::Goal& goal) {
    std::string out;
    for (EnemyType et : goal.ParsedEnemyTypes) {
        if (!out.empty()) out += ", ";
        out += GetEnemyName(et);
    }
    return out;
}

}  // namespace

bool GoalFulfilled(const Quests::Goal& goal, const QuestRunState& run) {
    const Measure m = MeasureOf(goal, run);
    // The kill goals of no kind can never be reached.
    const bool kill = goal.TypeAsEnum == GoalType::KILL_50_ENEMIES_OF_TYPE ||
                      goal.TypeAsEnum == GoalType::KILL_100_ENEMIES_OF_TYPE ||
                      goal.TypeAsEnum == GoalType::KILL_50_ENEMIES_OF_TYPES ||
                      goal.TypeAsEnum == GoalType::KILL_100_ENEMIES_OF_TYPES;
    if (kill && goal.ParsedEnemyTypes.empty()) return false;
    return m.count >= m.threshold;
}

float GoalProgressFraction(const Quests::Goal& goal, const QuestRunState& run) {
    const Measure m = MeasureOf(goal, run);
    // Asked first, so a target of 0 gives 1 and never reaches the division.
    if (GoalFulfilled(goal, run)) return 1.0f;
    if (m.threshold <= 0) return 0.0f;
    // 20 kills of 50 give 0.4. The clamp keeps a negative count from going below 0.
    return std::clamp(static_cast<float>(m.count) / static_cast<float>(m.threshold), 0.0f, 1.0f);
}

std::string GoalProgressText(const Quests::Goal& goal, const QuestRunState& run) {
    const Measure m = MeasureOf(goal, run);
    // With 20 of 50 done, 30 are left; this number also picks the plural form. For a fulfilled
    // goal it is 0 or negative, so callers should filter those out as `QuestProgressText` does.
    const int left = m.threshold - m.count;
    auto plural = [&](const char* field, const char* format = "G") {
        return i18n::GetPlurals(field).Get(left, format);
    };
    switch (goal.TypeAsEnum) {
        case GoalType::KILL_50_ENEMIES_OF_TYPE:
        case GoalType::KILL_100_ENEMIES_OF_TYPE:
            return i18n::Replace(i18n::GetPlurals("quests_goal_kill_enemies_of_type").Get(left),
                                 KindNames(goal));
        case GoalType::KILL_50_ENEMIES_OF_TYPES:
        case GoalType::KILL_100_ENEMIES_OF_TYPES:
            return i18n::Replace(i18n::GetPlurals("quests_goal_kill_enemies_of_types").Get(left),
                                 KindNames(goal));
        case GoalType::COMPLETE_FIRST_VIGRUN:
            // This goal has no count to show, so its text is fixed.
            return i18n::GetByProperty("quests_first_vigrun_not_complete");
        case GoalType::KILL_BOSS_WITH_ONE_HIT:
            return plural("quests_kill_boss_with_one_hit");
        case GoalType::SURVIVE_WAVES:
            return plural("quests_survive_waves");
        case GoalType::COLLECT_CHESTS:
            return plural("quests_collect_chests");
        case GoalType::COLLECT_DIAMONDS:
            return plural("quests_collected_diamonds");
        case GoalType::COLLECT_GOLD:
            return plural("quests_collected_gold", "n0");
        case GoalType::COLLECT_LOOT:
            return plural("quests_collected_loot", "n0");
    }
    return {};
}

bool QuestGoalReached(const Quests::Quest& quest, const QuestRunState& run) {
    // Stops at the first goal that is not fulfilled. `all_of` is true for an empty list, so a
    // quest without goals is reached although its progress fraction is 0.
    return std::all_of(quest.Goals.begin(), quest.Goals.end(),
                       [&](const Quests::Goal& g) { return GoalFulfilled(g, run); });
}

float QuestProgressFraction(const Quests::Quest& quest, const QuestRunState& run) {
    if (quest.Goals.empty()) return 0.0f;
    float sum = 0;
    // Goals weigh the same whatever their size: one finished and one at 0.4 give 0.7.
    for (const Quests::Goal& g : quest.Goals) sum += GoalProgressFraction(g, run);
    return sum / static_cast<float>(quest.Goals.size());
}

std::string QuestProgressText(const Quests::Quest& quest, const QuestRunState& run) {
    std::string out;
    for (const Quests::Goal& g : quest.Goals)
        if (!GoalFulfilled(g, run)) out += GoalProgressText(g, run) + "\n";
    // Trims both ends, which also drops the line break after the last text. If nothing but blanks
    // is left, as when all goals are fulfilled, the result is empty.
    const auto first = out.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(" \t\r\n") - first + 1);
}

// Without preferences nothing is paid. There is no guard against a second call, which would add
// the reward again, so call it once per completion.
void TriggerQuestResults(const Quests::Quest& quest, eng::Prefs* prefs) {
    if (!prefs) return;
    for (const Quests::Result& r : quest.Results) r.Trigger(*prefs);
    // The count is read after the results have run, so a change they make to this key is kept.
    prefs->SetInt(kTentaclesPref, prefs->GetInt(kTentaclesPref, 0) + quest.TentacleReward);
    prefs->Save();
}

std::string QuestName(const Quests::Quest& quest) {
    return quest.GetName();
}

std::string QuestCompletedText(const Quests::Quest& quest) {
    return quest.GetCompleted();
}

}  // namespace grusk
