#include "turn/QuestGoals.h"

#include "engine/core/Prefs.h"
#include "progression/Quest.h"
#include "scene/GameManager.h"
#include "shell/i18n/i18n.h"

namespace grusk {

bool QuestGoalReached(const Quests::Quest&, const GameManager&) {
    return false;
}

void TriggerQuestResults(const Quests::Quest& quest, eng::Prefs* prefs) {
    if (!prefs || quest.TentacleReward == 0) return;
    prefs->SetInt(GameManager::TENTACLES,
                  prefs->GetInt(GameManager::TENTACLES, 0) + quest.TentacleReward);
    prefs->Save();
}

std::string QuestName(const Quests::Quest& quest) {
    return quest.Name_Key.empty() ? std::string() : i18n::GetByProperty(quest.Name_Key);
}

std::string QuestCompletedText(const Quests::Quest&) {
    return {};
}

}  // namespace grusk
