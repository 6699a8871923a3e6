// The plain objects that one game scene owns besides its components: the Grusk, the
// difficulty director, the unlock state, the combat log and the quests. They live
// exactly as long as the scene's game object; the scene builder hands out pointers to them.
#pragma once

#include "enemies/DifficultyAI.h"
#include "engine/core/Component.h"
#include "online/UnlockablesCloud.h"
#include "player/CombatLog.h"
#include "player/Monster.h"
#include "progression/QuestManager.h"
#include "progression/Unlockables.h"

namespace grusk {

class GameSceneContext final : public eng::Component {
  public:
    Monster grusk;
    DifficultyAI difficultyAI;
    Unlockables unlockables;
    /// What the cloud save uploads and merges into; it lives as long as the scene.
    std::shared_ptr<UnlockablesCloud> cloudProgress =
        std::make_shared<UnlockablesCloud>(unlockables);
    CombatLog combatLog;
    Quests::QuestManager questManager;

    /// The lifetime statistics are stored when the scene goes.
    void OnDisable() override { unlockables.Save(); }
};

}  // namespace grusk
