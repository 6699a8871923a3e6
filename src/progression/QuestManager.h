// The quests known to the game, by id. Reading them from the quest definitions comes with
// the quests; until then the game scene finds no current quest.
#pragma once

#include <vector>

#include "progression/Quest.h"

namespace grusk::Quests {

class QuestManager final {
  public:
    /// Adds a quest (the loader, and tests).
    void Add(Quest q) { quests_.push_back(std::move(q)); }
    /// The first quest with that id, or null.
    const Quest* GetQuest(int id) const;

  private:
    std::vector<Quest> quests_;
};

}  // namespace grusk::Quests
