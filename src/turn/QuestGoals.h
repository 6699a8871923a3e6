// How far a run has come toward a quest: each goal's fulfilled test, its fraction and its
// progress text, measured on the run's quest counters, and what finishing a quest pays (its
// results, then its tentacle reward). A goal whose target is 0 is fulfilled at once with
// the fraction 1.
#pragma once

#include <string>

namespace eng {
class Prefs;
}

namespace grusk {

struct QuestValues;
namespace Quests {
class Quest;
struct Goal;
}  // namespace Quests

/// What the goals read of a run: its quest counters, and whether it is over (the Grusk's
/// health at 0 or below, or retired) for the goal of completing a Vigrun.
struct QuestRunState {
    const QuestValues* counters = nullptr;
    int gruskHealth = 1;
    bool retired = false;
};

bool GoalFulfilled(const Quests::Goal& goal, const QuestRunState& run);
/// In [0, 1].
float GoalProgressFraction(const Quests::Goal& goal, const QuestRunState& run);
/// The goal's remaining count in its plural text.
std::string GoalProgressText(const Quests::Goal& goal, const QuestRunState& run);

/// Every goal is fulfilled (a quest without goals at once).
bool QuestGoalReached(const Quests::Quest& quest, const QuestRunState& run);
/// The mean of the goals' fractions; 0 without goals.
float QuestProgressFraction(const Quests::Quest& quest, const QuestRunState& run);
/// The texts of the goals not yet fulfilled, one a line.
std::string QuestProgressText(const Quests::Quest& quest, const QuestRunState& run);

/// The preference key of the lasting tentacle count.
inline constexpr const char* kTentaclesPref = "TENTACLES";
/// Pays the completion: each result in order, then the tentacle reward to "TENTACLES".
void TriggerQuestResults(const Quests::Quest& quest, eng::Prefs* prefs);
/// The quest's title, and the text shown when it is finished.
std::string QuestName(const Quests::Quest& quest);
std::string QuestCompletedText(const Quests::Quest& quest);

}  // namespace grusk
