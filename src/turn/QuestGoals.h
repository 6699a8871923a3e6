// What the game scene asks of a quest when it checks it: whether its goals are reached, what
// finishing it pays, and its texts. The goals and results of the quest definitions come with
// the quests themselves; until then no goal counts as reached and finishing pays only the
// tentacle reward, so a quest stays the current one and nothing is finished by mistake.
#pragma once

#include <string>

namespace eng {
class Prefs;
}

namespace grusk {

class GameManager;
namespace Quests {
class Quest;
}

/// Every goal of the quest is fulfilled in this run (false while quests bring no goals).
bool QuestGoalReached(const Quests::Quest& quest, const GameManager& run);
/// Pays the completion: the tentacle reward goes to the lasting count "TENTACLES" at once.
void TriggerQuestResults(const Quests::Quest& quest, eng::Prefs* prefs);
/// The quest's title, and the text shown when it is finished (empty while quests bring none).
std::string QuestName(const Quests::Quest& quest);
std::string QuestCompletedText(const Quests::Quest& quest);

}  // namespace grusk
