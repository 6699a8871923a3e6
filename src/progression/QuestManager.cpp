#include "progression/QuestManager.h"

namespace grusk::Quests {

const Quest* QuestManager::GetQuest(int id) const {
    for (const auto& q : quests_)
        if (q.id == id) return &q;
    return nullptr;
}

}  // namespace grusk::Quests
